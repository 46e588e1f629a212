/*
 * Reads the text of a replay back into a Replay and refuses anything that departs from the format.
 * readReplayFile() loads the bytes, and readReplay() checks the first line before it hands them to
 * a Lines object, which readHeader() and then readEvents() draw from line by line. Lines keeps the
 * current line's number and words, so that an error can name the place. Its words are views into
 * the bytes, valid only while those live, and each new line replaces the list.
 */
#include "platform/component/Error.h"
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace replay {

namespace {

using Kind = HandlerEvent::Kind;

// Longer than any time a level can be recorded for: a hundred days.
constexpr std::int64_t LatestMilliseconds = 100LL * 24 * 3600 * 1000;

// The file's lines one at a time, each with its number, and the words of a
// line, which are separated by single blanks.
class Lines {
public:
    // Keeps a view and copies nothing: the bytes must outlive this object and every word taken
    // from it.
    explicit Lines(std::string_view bytes)
        : m_rest(bytes)
    {
    }

    int number() const { return m_number; }
    bool atEnd() const { return m_rest.empty(); }

    // The next line without its "\n". A file that stops before one is cut short.
    std::string_view next()
    {
        const std::size_t end = m_rest.find('\n');
        if (end == std::string_view::npos)
            throw platform::Error("cut short: the file ends before its last line");
        const std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end + 1);
        // Counted before the checks, so that damaged() names the line being looked at.
        ++m_number;
        // Only blank to tilde passes. Tabs, carriage returns, null bytes and everything beyond
        // ASCII are refused; the casts keep high bytes from counting as negative where char is
        // signed.
        for (const char c : line)
            if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~')
                damaged("a byte that is no printable text");
        split(line);
        return line;
    }

    // Never empty after a successful next(), because split() refuses an empty line. readEvents()
    // relies on that when it takes the first word unchecked.
    const std::vector<std::string_view>& words() const { return m_words; }

    [[noreturn]] void damaged(const std::string& what) const
    {
        throw platform::Error("damaged at line " + std::to_string(m_number) + ": " + what);
    }

    // The next line, which must be `name` and `count` words after it.
    const std::vector<std::string_view>& expect(std::string_view name, std::size_t count)
    {
        // The returned list still has the name at index 0, so the values start at index 1. It is
        // the shared list: use up its values before the next line is read.
        next();
        if (m_words.empty() || m_words.front() != name)
            damaged("expected the line \"" + std::string(name) + "\"");
        if (m_words.size() != count + 1)
            damaged("\"" + std::string(name) + "\" takes " + std::to_string(count) + " values");
        return m_words;
    }

    // Both bounds are allowed values. The whole word must be used up, so "12x" is refused although
    // 12 can be read from it, and so are "+5" and a number too large for 64 bits.
    std::int64_t number(std::string_view word, std::int64_t lowest, std::int64_t highest) const
    {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc {} || end != word.data() + word.size())
            damaged("'" + std::string(word) + "' is no number");
        if (value < lowest || value > highest)
            damaged(std::string(word) + " is out of range");
        return value;
    }

    std::int32_t int32(std::string_view word) const
    {
        // The bounds are those of the type, so the cast loses nothing.
        return static_cast<std::int32_t>(number(word, INT32_MIN, INT32_MAX));
    }
    std::uint8_t byte(std::string_view word) const { return static_cast<std::uint8_t>(number(word, 0, 255)); }

    std::uint64_t hash(std::string_view word) const
    {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        // Sixteen digits fill 64 bits exactly, so the length test also rules out overflow. A
        // prefix such as 0x is not taken, as from_chars stops at the x.
        if (word.size() != 16 || error != std::errc {} || end != word.data() + word.size())
            damaged("a hash is 16 hexadecimal digits");
        return value;
    }

private:
    // For "level 3" the first blank is at 5, which gives "level"; the search goes on at 6, finds
    // none, and the line's size 7 ends the last word "3". Two blanks in a row, a blank at either
    // end and an empty line all make a word of no length and are refused.
    void split(std::string_view line)
    {
        m_words.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t blank = std::min(line.find(' ', start), line.size());
            if (blank == start)
                damaged("an empty word");
            m_words.push_back(line.substr(start, blank - start));
            if (blank == line.size())
                return;
            start = blank + 1;
        }
    }

    // What is left after the lines already read, a view into the caller's bytes.
    std::string_view m_rest;
    int m_number = 0;
    std::vector<std::string_view> m_words;
};

bool versionText(std::string_view text)
{
    if (text.empty() || text.size() > 64)
        return false;
    // strchr would also find the null that ends its list, but next() has already refused a line
    // with a null byte.
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr(".+~-_", c) != nullptr))
            return false;
    return true;
}

TShoot readShot(Lines& lines, std::string_view name)
{
    const auto& w = lines.expect(name, 6);
    TShoot shot;
    shot.X = lines.int32(w[1]);
    shot.Y = lines.int32(w[2]);
    shot.SpeedX = lines.int32(w[3]);
    shot.Frame = lines.byte(w[4]);
    shot.Damage = lines.int32(w[5]);
    shot.Active = lines.byte(w[6]);
    return shot;
}

void readHeader(Lines& lines, Replay& replay)
{
    LevelStart& start = replay.start;
    // This and `language` below refer to the same list of words, so the version is checked and
    // stored before the next line is read.
    const auto& version = lines.expect("version", 1);
    if (!versionText(version[1]))
        lines.damaged("no version");
    replay.version = std::string(version[1]);
    const auto& language = lines.expect("language", 1);
    const auto chosen = texts::languageCalled(language[1]);
    if (!chosen)
        lines.damaged("no language of the game");
    replay.language = *chosen;
    start.level = lines.int32(lines.expect("level", 1)[1]);
    start.levelCount = lines.int32(lines.expect("level-count", 1)[1]);
    replay.levelFileHash = lines.hash(lines.expect("level-file", 1)[1]);
    start.scrollX = lines.int32(lines.expect("scroll", 1)[1]);

    // All eleven values are taken while this line is still the current one.
    const auto& s = lines.expect("ship", 11);
    TVantor& ship = start.ship;
    ship.X = lines.int32(s[1]);
    ship.Y = lines.int32(s[2]);
    ship.Frame = lines.byte(s[3]);
    ship.Health = lines.int32(s[4]);
    ship.BarRed = lines.int32(s[5]);
    ship.BarGreen = lines.int32(s[6]);
    ship.BarBlue = lines.int32(s[7]);
    ship.SpeedX = lines.int32(s[8]);
    ship.SpeedY = lines.int32(s[9]);
    ship.CanShoot = lines.byte(s[10]);
    ship.Torpedoes = lines.byte(s[11]);

    // The arrays' sizes fix how many lines must follow. One too few or too many shows up as a line
    // with the wrong name.
    for (TShoot& shot : start.shots)
        shot = readShot(lines, "shot");
    for (TShoot& shot : start.enemyShots)
        shot = readShot(lines, "enemy-shot");
    const auto& cursors = lines.expect("cursors", 2);
    start.shotCursor = lines.byte(cursors[1]);
    start.enemyShotCursor = lines.byte(cursors[2]);
    if (!playableCursors(start.shotCursor, start.enemyShotCursor))
        lines.damaged("a shot cursor outside its pool");
    const auto& timers = lines.expect("timers", 4);
    for (std::size_t i = 0; i < start.timers.size(); ++i)
        start.timers[i] = lines.number(timers[i + 1], 0, 1) == 1;
    start.pauseWhenInactive = lines.number(lines.expect("pause-when-inactive", 1)[1], 0, 1) == 1;
    // A line with no values, which marks where the header stops.
    lines.expect("events", 0);
}

std::optional<Kind> timerNamed(std::string_view name)
{
    if (name == "SpaceTimer")
        return Kind::SpaceTimer;
    if (name == "FTimer")
        return Kind::FTimer;
    if (name == "MoveTimer")
        return Kind::MoveTimer;
    if (name == "ShootTimer")
        return Kind::ShootTimer;
    return std::nullopt;
}

// Works on the line that next() has already split. Word 0 is the time, which readEvents() reads
// itself, so the kind is word 1 and its values follow.
HandlerEvent readEvent(const Lines& lines)
{
    const auto& w = lines.words();
    // A line with a time alone gives an empty name, which matches no kind and ends at "no event".
    const std::string_view what = w.size() > 1 ? w[1] : std::string_view {};
    if ((what == "keydown" || what == "keyup") && w.size() == 4) {
        const auto key = static_cast<std::uint16_t>(lines.number(w[2], 0, 0xffff));
        // The highest value allowed has all three shift flags set.
        const auto shift = static_cast<platform::ShiftState>(
            lines.number(w[3], 0, platform::ShiftDown | platform::AltDown | platform::CtrlDown));
        return { what == "keydown" ? Kind::KeyDown : Kind::KeyUp, key, shift };
    }
    if (what == "keyboardlost" && w.size() == 3 && (w[2] == "other" || w[2] == "own"))
        return { .kind = Kind::KeyboardLost,
                 .loss = w[2] == "own" ? platform::KeyboardLoss::OwnBox : platform::KeyboardLoss::OtherProgram };
    // A timer's line holds the time and the name and nothing more.
    if (const auto timer = timerNamed(what); timer && w.size() == 2)
        return { *timer };
    lines.damaged("no event");
}

void readEvents(Lines& lines, Replay& replay)
{
    std::int64_t ticks = 0;
    // Set by every tick that completes a group of TicksPerHash. While it is set, the only line
    // accepted is a hash, and while it is not, a hash is refused. This ties worldHashes[0] to tick
    // 20, worldHashes[1] to tick 40, and so on.
    bool hashDue = false;
    for (;;) {
        lines.next();
        const auto& w = lines.words();
        if (w.front() == "end" && w.size() == 1) {
            // A replay whose last event is the 20th tick must still have that tick's hash before
            // the end.
            if (hashDue)
                lines.damaged("a world hash is missing");
            if (!lines.atEnd())
                throw platform::Error("damaged after line " + std::to_string(lines.number()) + ": text after the end");
            return;
        }
        if (w.front() == "hash" && w.size() == 2) {
            if (!hashDue)
                lines.damaged("a world hash where none is due");
            replay.worldHashes.push_back(lines.hash(w[1]));
            hashDue = false;
            continue;
        }
        if (hashDue)
            lines.damaged("a world hash is missing");
        // Tested before the event is added, so exactly MostEvents are accepted, the number at
        // which the recorder stops.
        if (replay.events.size() == MostEvents)
            lines.damaged("more events than a replay holds");
        TimedEvent timed;
        timed.milliseconds = lines.number(w.front(), 0, LatestMilliseconds);
        // Equal times are fine, as several events can fall within one millisecond.
        if (!replay.events.empty() && timed.milliseconds < replay.events.back().milliseconds)
            lines.damaged("an event earlier than the one before it");
        timed.event = readEvent(lines);
        replay.events.push_back(timed);
        // Other kinds do not move the count, because the tick is counted only once the kind has
        // matched.
        hashDue = timed.event.kind == Kind::SpaceTimer && ++ticks % TicksPerHash == 0;
    }
}

} // namespace

Replay readReplay(std::string_view bytes)
{
    const std::size_t firstEnd = bytes.find('\n');
    // Without a line end firstEnd is npos, and the whole input counts as the first line.
    const std::string_view first = bytes.substr(0, firstEnd);
    if (first != MagicLine) {
        // The first line is cut at "\n" alone, so converted text leaves one "\r" behind the magic
        // line. This gets its own message, as the replay was otherwise recognised.
        if (first.size() == MagicLine.size() + 1 && first.starts_with(MagicLine) && first.back() == '\r')
            throw platform::Error("damaged: its lines end in CR LF, as a program that converts text leaves them");
        // What stands in the place of the magic line's last character: "2" for "vantor-replay 2",
        // "12" for "vantor-replay 12". A shorter first line gives an empty view here, since the
        // start is held to its size and substr cannot throw.
        const std::string_view format = first.substr(std::min(first.size(), MagicLine.size() - 1));
        if (first.starts_with(MagicLine.substr(0, MagicLine.size() - 1)) && !format.empty()
            && std::all_of(format.begin(), format.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            throw platform::Error("a replay of another format (" + std::string(first) + ")");
        throw platform::Error("not a replay file");
    }
    Lines lines(bytes);
    // Reads the magic line again, so that line numbers count from the top of the file. If it has
    // no line end, the file is reported as cut short.
    lines.next();
    Replay replay;
    readHeader(lines, replay);
    readEvents(lines, replay);
    return replay;
}

Replay readReplayFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the check
    // for a regular file then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw platform::Error(std::string("cannot be read: ") + std::strerror(errno));
    // Closes the descriptor on every way out, the exceptions below included.
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close { fd };
    struct stat status {};
    // Asks about the open descriptor and not the path, so the checks hold for the very file that
    // is read.
    if (::fstat(fd, &status) != 0)
        throw platform::Error(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        throw platform::Error("is a folder, not a replay");
    if (!S_ISREG(status.st_mode))
        throw platform::Error("is not a regular file");
    // Checked before the buffer is made, so the file's size cannot demand more memory than
    // LargestFile.
    if (static_cast<std::uintmax_t>(status.st_size) > LargestFile)
        throw platform::Error("is larger than any replay");
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    // A read may return less than was asked for, so it goes on until the buffer is full or the
    // file ends.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any data; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw platform::Error(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // If the file became shorter meanwhile, the unread zeros at the end are cut off, and the
    // parser sees only what was read.
    bytes.resize(done);
    return readReplay(bytes);
}

} // namespace replay
