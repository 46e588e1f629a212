/*
 * Runs the game window without a player, either recording what is done to it or playing a replay
 * back. Both ways collect the world's hash after each tick and the window's final pixels in a
 * Played, so a test can compare the two runs directly.
 */
#include "ReplayRuns.h"

#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/WorldHash.h"

#include <filesystem>

namespace {

constexpr platform::Size Screen { BackBufferWidth, BackBufferHeight };
// At most ten minutes of play, at 20 ticks a second.
constexpr std::int32_t AutopilotTickLimit = 12000;

} // namespace

ShippedFolder::ShippedFolder()
{
    std::filesystem::copy(std::string(VANTOR_DATA_DIR), path(), std::filesystem::copy_options::recursive);
}

std::vector<std::uint32_t> windowPixels(const TForm1& form)
{
    const platform::Bitmap& surface = form.surface();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.height(); ++y) {
        const platform::Pixel* row = surface.row(y);
        pixels.insert(pixels.end(), row, row + surface.width());
    }
    return pixels;
}

Played recordRun(const std::function<void(GameRun&, const TickDone& tickDone)>& play)
{
    Played run;
    GameRun game(Screen);
    // The recorder is attached before `play` runs, so the start of the first level is caught too.
    replay::Recorder recorder(game.form(), [&](const replay::Replay& kept) { run.replays.push_back(kept); });
    const TickDone tickDone = [&](std::int32_t) { run.tickHashes.push_back(replay::worldHash(*Form1)); };
    // This is the default hook. A driver that takes afterTick for itself, as the autopilot may,
    // has to call the tickDone it is given, or the hashes would be missing.
    game.afterTick = [&] { tickDone(0); };
    play(game, tickDone);
    run.window = windowPixels(game.form());
    return run;
}

AutopilotRun recordAutopilotRun(std::int32_t level)
{
    AutopilotRun run;
    run.played = recordRun([&](GameRun& game, const TickDone& tickDone) {
        game.start(level);
        run.flight = flyWithAutopilot(game, AutopilotTickLimit, tickDone);
    });
    return run;
}

Played playAgain(const replay::Replay& recorded)
{
    // Going through the text means that anything the file format loses shows up as a different
    // game.
    const replay::Replay replay = replay::readReplay(replay::replayText(recorded));
    Played run;
    GameRun game(Screen);
    replay::Playback playback(game.form(), replay);
    game.afterTick = [&] { run.tickHashes.push_back(replay::worldHash(*Form1)); };
    // As the game shows a replay: the level begins as the window is shown.
    game.form().onShow = [&] { playback.begin(); };
    // Showing the window calls onShow and so begins the playback; the handler must be set before
    // this, and events are delivered only afterwards.
    game.form().show();
    while (!playback.finished())
        playback.deliverNext();
    run.divergedAt = playback.divergedAt();
    run.window = windowPixels(game.form());
    return run;
}
