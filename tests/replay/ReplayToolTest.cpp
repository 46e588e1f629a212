/*
 * Flies level 2 by autopilot, keeps the replay as text and plays that text through the
 * command-line tool: as recorded, with a key added, cut short, and once more after the level file
 * has changed. The exit status tells the outcomes apart: 0 when the world went the same way, 1
 * when it went another, 2 when the replay was refused. The steps share one folder, so their order
 * matters.
 */
#include "ReplayRuns.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

// vantor-level replay: how a level went, and whether it went as in the run.

TEST(ReplayTool, TellsHowTheLevelWentAndWhetherTheWorldWentAsInTheRun)
{
    ShippedFolder folder;
    const auto [run, flight] = recordAutopilotRun(2);
    ASSERT_EQ(run.replays.size(), 1u);
    const std::string text = replay::replayText(run.replays.front());
    writeBytes("run.replay", text);

    const Outcome same = tool("replay run.replay");
    EXPECT_EQ(same.status, 0) << same.err;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", flight.ticks * 0.05);
    EXPECT_EQ(same.out, "level 2: " + std::string(flight.won() ? "won" : "lost") + " after "
                  + std::to_string(flight.ticks) + " ticks (" + seconds + " s), health " + std::to_string(flight.health)
                  + ", torpedoes " + std::to_string(Player.Torpedoes) + "\n");
    EXPECT_EQ(same.err, "");

    // An Up key pressed in the third second and never let go: the world goes another way from there.
    std::string changed = text;
    // Seven is the length of "events\n", so the search begins on the first event line.
    std::size_t line = changed.find("events\n") + 7;
    while (line < changed.size() && !(std::isdigit(static_cast<unsigned char>(changed[line])) && std::stol(changed.substr(line)) >= 2100))
        line = changed.find('\n', line) + 1;
    ASSERT_LT(line, changed.size());
    // The new line takes the time of the event it is put before, so the times stay in order.
    changed.insert(line, std::to_string(std::stol(changed.substr(line))) + " keydown 38 0\n");
    writeBytes("changed.replay", changed);
    const Outcome other = tool("replay changed.replay");
    EXPECT_EQ(other.status, 1) << other.err;
    EXPECT_NE(other.out.find("changed.replay: the world went another way than in the run by second 3\n"), std::string::npos)
        << other.out;

    writeBytes("cut.replay", text.substr(0, text.size() / 3));
    const Outcome cut = tool("replay cut.replay");
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "vantor-level: cut.replay: cut short: the file ends before its last line\n");

    // This comes last: the same run.replay gave 0 above, and one line added to the level is enough
    // to have it refused.
    writeBytes("Levels/LevVTR2.lvl", readBytes("Levels/LevVTR2.lvl") + "1\n");
    const Outcome edited = tool("replay run.replay");
    EXPECT_EQ(edited.status, 2);
    EXPECT_EQ(edited.err, "vantor-level: run.replay: the level file Levels/LevVTR2.lvl has changed since the run\n");
}
