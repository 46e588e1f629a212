/*
 * Writes a Replay as the text that readReplay() takes back. replayText() puts out the header lines
 * in a fixed order, then one line per event, with a world hash after the ticks that are due one.
 * The reader expects exactly this order and this number of words on each line, so a change here
 * needs the same change there.
 */
#include "replay/ReplayFile.h"

#include <cinttypes>
#include <cstdio>

namespace replay {

namespace {

// Zeros fill the front, so 255 becomes 00000000000000ff: the reader takes no hash of another
// length. The array's last byte is for the terminating null.
std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Each value brings its own blank in front, so the result can follow a line's name directly:
// numbers(3, true) gives " 3 1".
template<class... Numbers>
std::string numbers(const Numbers&... values)
{
    std::string text;
    ((text += ' ', text += std::to_string(static_cast<std::int64_t>(values))), ...);
    return text;
}

// The order of the values is the one in which readShot() assigns them.
std::string shotLine(std::string_view name, const TShoot& shot)
{
    return std::string(name) + numbers(shot.X, shot.Y, shot.SpeedX, shot.Frame, shot.Damage, shot.Active) + "\n";
}

std::string eventLine(const TimedEvent& timed)
{
    using Kind = HandlerEvent::Kind;
    const HandlerEvent& event = timed.event;
    std::string line = std::to_string(timed.milliseconds);
    switch (event.kind) {
    case Kind::KeyDown:
        return line + " keydown" + numbers(event.key, event.shift) + "\n";
    case Kind::KeyUp:
        return line + " keyup" + numbers(event.key, event.shift) + "\n";
    case Kind::SpaceTimer:
        return line + " SpaceTimer\n";
    case Kind::FTimer:
        return line + " FTimer\n";
    case Kind::MoveTimer:
        return line + " MoveTimer\n";
    case Kind::ShootTimer:
        return line + " ShootTimer\n";
    case Kind::KeyboardLost:
        return line + (event.loss == platform::KeyboardLoss::OwnBox ? " keyboardlost own\n" : " keyboardlost other\n");
    // These two have no line in the format. The recorder leaves them out, and one found here would
    // add nothing to the text.
    case Kind::Show:
    case Kind::Close:
        break;
    }
    return {};
}

std::string_view languageCode(texts::Language language)
{
    for (const auto& [known, code] : texts::LanguageCodes)
        if (known == language)
            return code;
    // A language missing from the table still needs a word on its line, since the reader refuses a
    // line that lacks one.
    return "ru";
}

} // namespace

std::string replayText(const Replay& replay)
{
    const LevelStart& start = replay.start;
    const TVantor& ship = start.ship;
    std::string text = std::string(MagicLine) + "\n";
    text += "version " + replay.version + "\n";
    text += "language " + std::string(languageCode(replay.language)) + "\n";
    text += "level" + numbers(start.level) + "\n";
    text += "level-count" + numbers(start.levelCount) + "\n";
    text += "level-file " + hex(replay.levelFileHash) + "\n";
    text += "scroll" + numbers(start.scrollX) + "\n";
    text += "ship"
        + numbers(ship.X, ship.Y, ship.Frame, ship.Health, ship.BarRed, ship.BarGreen, ship.BarBlue, ship.SpeedX,
                  ship.SpeedY, ship.CanShoot, ship.Torpedoes)
        + "\n";
    for (const TShoot& shot : start.shots)
        text += shotLine("shot", shot);
    for (const TShoot& shot : start.enemyShots)
        text += shotLine("enemy-shot", shot);
    text += "cursors" + numbers(start.shotCursor, start.enemyShotCursor) + "\n";
    text += "timers" + numbers(start.timers[0], start.timers[1], start.timers[2], start.timers[3]) + "\n";
    text += "pause-when-inactive" + numbers(start.pauseWhenInactive) + "\n";
    text += "events\n";
    std::size_t ticks = 0;
    for (const TimedEvent& timed : replay.events) {
        text += eventLine(timed);
        // The kind is tested first, so the count moves on for SpaceTimer events alone.
        if (timed.event.kind != HandlerEvent::Kind::SpaceTimer || ++ticks % TicksPerHash != 0)
            continue;
        // Counted from 1: tick 40 gives 2, which is worldHashes[1]. The test below keeps a list
        // with too few hashes from being read past its end.
        const std::size_t second = ticks / TicksPerHash;
        if (second <= replay.worldHashes.size())
            text += "hash " + hex(replay.worldHashes[second - 1]) + "\n";
    }
    text += "end\n";
    return text;
}

} // namespace replay
