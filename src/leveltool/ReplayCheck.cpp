/*
 * Plays a recorded run again without waiting between ticks and sums up how it ended. The playback
 * drives the run's form until it is finished, and the outcome is then read from the game's
 * globals, so it must be taken before another run changes them.
 */
#include "leveltool/ReplayCheck.h"

#include "autopilot/GameRun.h"
#include "replay/Playable.h"
#include "replay/Playback.h"
#include "texts/Texts.h"

#include <cstdio>

namespace leveltool {

ReplayOutcome checkReplay(const std::string& path)
{
    const replay::Replay replay = replay::readReplayFile(path);
    replay::requirePlayable(replay);
    // The pictures with lettering are the run's, as a window made now would show them.
    texts::chooseLanguage(replay.language);
    GameRun run;
    replay::Playback playback(run.form(), replay);
    playback.begin();
    while (!playback.finished())
        playback.deliverNext();

    ReplayOutcome outcome;
    outcome.level = replay.start.level;
    outcome.ticks = playback.ticks();
    // A changed level number means won and is tested first, so health matters only while Level is
    // still the one the replay started on.
    outcome.result = Level != replay.start.level ? "won" : Player.Health <= 0 ? "lost" : "stopped";
    outcome.health = Player.Health;
    outcome.torpedoes = Player.Torpedoes;
    outcome.divergedAt = playback.divergedAt();
    return outcome;
}

std::string outcomeText(const ReplayOutcome& outcome)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(outcome.ticks) * TickMilliseconds / 1000.0);
    return "level " + std::to_string(outcome.level) + ": " + outcome.result + " after " + std::to_string(outcome.ticks)
        + " ticks (" + seconds + " s), health " + std::to_string(outcome.health) + ", torpedoes "
        + std::to_string(outcome.torpedoes);
}

} // namespace leveltool
