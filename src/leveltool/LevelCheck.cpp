/*
 * Checks a level file by letting the game load it while a LoadRecord, installed as LevelWatch,
 * notes the lines, fields and enemies. The message boxes of that load decide between a failure and
 * a count of game messages. After a load without failure, a Checker goes through the record and
 * adds findings for bad numbers, missing or ignored lines and enemies that behave oddly in play.
 * The findings are sorted by line at the end, so the checks may add them in whatever order suits
 * them.
 */
#include "leveltool/LevelCheck.h"

#include "autopilot/GameRun.h"
#include "leveltool/InputFile.h"
#include "leveltool/LoadRecord.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace leveltool {

namespace {

// Each value is a field's offset within its record's run of ten entries in LoadRecord::fields, so
// the order here must match the order of loading, and FieldNames must follow it too.
enum FieldIndex { X, Y, Health, Frame, SpeedX, SpeedY, TrackSpeed, ShotDamage, ShotSpeedFactor, FireInterval, FieldCount };

constexpr std::array<const char*, FieldCount> FieldNames { "X", "Y", "Health", "Frame", "SpeedX", "SpeedY",
    "TrackSpeed", "ShotDamage", "ShotSpeedFactor", "FireInterval" };

// What the frame tick and the sprite sheet make of an enemy's numbers.
constexpr std::int32_t EnemyPictures = 8;
constexpr std::int32_t DrawLeft = -100;
constexpr std::int32_t DrawRight = 1300;
// A picture's height above the top edge, y -75 or less, leaves nothing of it on the screen.
constexpr std::int32_t PictureHeight = 75;
constexpr std::int32_t ScreenHeight = 800;
// Equal to DrawLeft but used for a different question: whether the last enemy has gone far enough
// left to end the level.
constexpr std::int32_t LevelEndX = -100;
constexpr char EndOfFileMark = '\x1A';

std::string enemyName(std::size_t record)
{
    return "enemy " + std::to_string(record + 1);
}

// Keeps references to the load and the findings, so both must outlive it.
class Checker {
public:
    Checker(const LoadRecord& load, std::vector<Finding>& out)
        : m_load(load)
        , m_out(out)
    {
    }

    void badLines();
    void unfinishedRecord();
    void unreadRest();
    void enemies();
    void bytesAfterMark(const std::string& bytes);

private:
    const LoadRecord::Line& lineOf(std::size_t record, int field) const
    {
        // Fields lie flat, ten to a record: Health of record 2 is entry 2 * 10 + 2 = 22. The entry
        // holds an index into lines, which is not the line number shown to the user.
        return m_load.lines[m_load.fields[record * FieldCount + field].line];
    }
    bool good(std::size_t record, int field) const { return m_load.fields[record * FieldCount + field].number.code == 0; }
    void add(Finding::Kind kind, std::size_t line, std::string text) { m_out.push_back({ line, kind, std::move(text) }); }
    void warnAt(std::size_t record, int field, std::string text) { add(Finding::Kind::Warning, lineOf(record, field).number, std::move(text)); }
    void enemy(std::size_t record, bool last);

    const LoadRecord& m_load;
    std::vector<Finding>& m_out;
};

void Checker::badLines()
{
    // Entry 23 is record 2, index 3, and is reported as Frame of enemy 3. Fields beyond the end of
    // the file are passed over here because unfinishedRecord reports them together.
    for (std::size_t i = 0; i < m_load.fields.size(); ++i) {
        const LoadRecord::Field& field = m_load.fields[i];
        const LoadRecord::Line& line = m_load.lines[field.line];
        if (field.number.code == 0 || line.pastEnd)
            continue;
        const std::size_t record = i / FieldCount;
        const int index = static_cast<int>(i % FieldCount);
        const std::string what = line.text.empty() ? "an empty line is not a number"
            : line.blank                           ? "a line of blanks is not a number"
                                                   : quoted(line.text, line.shortened) + " is not a number";
        // Frame and TrackSpeed are shown as the byte that is kept, so a conversion that left 300
        // is reported as 44.
        add(Finding::Kind::Error, line.number,
            std::string(FieldNames[index]) + " of " + enemyName(record) + ": " + what
                + "; the game shows its bad-number message and stores "
                + std::to_string(index == Frame || index == TrackSpeed ? field.number.value & 0xFF : field.number.value));
    }
}

void Checker::unfinishedRecord()
{
    const auto firstMissing = std::find_if(m_load.fields.begin(), m_load.fields.end(),
        [&](const LoadRecord::Field& f) { return m_load.lines[f.line].pastEnd; });
    if (firstMissing == m_load.fields.end())
        return;
    // If entry 23 is the first without a line, record 2 has three lines and lacks seven, and the
    // text names Frame to FireInterval.
    const auto index = static_cast<std::size_t>(firstMissing - m_load.fields.begin());
    const std::size_t record = index / FieldCount;
    const std::size_t first = index % FieldCount;
    const std::size_t missing = FieldCount - first;
    const std::size_t line = m_load.lines[firstMissing->line].number;
    // Nothing of the record was read, so the message speaks of the file as a whole and not of one
    // enemy.
    if (missing == FieldCount) {
        add(Finding::Kind::Error, line,
            "the file holds no line: the game shows its bad-number message 10 times and loads one enemy with every field 0");
        return;
    }
    std::string text = "the file ends before " + enemyName(record) + " is complete: ";
    if (missing == 1)
        text += std::string(FieldNames[first]) + " has no line; the game shows its bad-number message and stores 0";
    else
        text += std::string(FieldNames[first]) + " to FireInterval have no lines; the game shows its bad-number message for each of the "
            + std::to_string(missing) + " and stores 0";
    // At least one line of the record was read when this point is reached, so the flag stays true
    // only if those lines are all blank. The added hint then explains where the unexpected enemy
    // came from.
    bool blankStart = true;
    for (std::size_t f = 0; f < first; ++f)
        blankStart = blankStart && lineOf(record, static_cast<int>(f)).blank;
    if (blankStart)
        text += " (two or more lines after the last enemy start another one, blank lines too)";
    add(Finding::Kind::Error, line, text);
}

// After the last record the loader reads one more line: the end of the file,
// one line it ignores, or, in a full table, the start of what it leaves unread.
void Checker::unreadRest()
{
    const std::size_t used = m_load.fields.empty() ? 0 : m_load.fields.back().line + 1;
    if (used >= m_load.lines.size())
        return;
    const LoadRecord::Line& next = m_load.lines[used];
    if (next.pastEnd)
        return;
    // In a full table even a blank next line is reported, since more data may follow it; otherwise
    // a blank one passes without a finding.
    if (m_load.stoppedFull)
        add(Finding::Kind::Warning, next.number,
            "the game reads " + std::to_string(MaxEnemies) + " enemies at most: this line and the rest of the file are ignored");
    else if (!next.blank)
        add(Finding::Kind::Warning, next.number, "the line after the last enemy is read and ignored");
}

void Checker::enemies()
{
    for (std::size_t record = 0; record < m_load.records.size(); ++record)
        enemy(record, record + 1 == m_load.records.size());
}

void Checker::enemy(std::size_t record, bool last)
{
    const TEnemy& e = m_load.records[record];
    const std::string name = enemyName(record);
    // Held in 64 bits so that x + speedX below cannot overflow at the ends of the 32-bit range.
    const std::int64_t x = e.X;
    const std::int64_t speedX = e.SpeedX;

    // Each check first asks whether its fields converted: a bad one already has its error, and a
    // warning drawn from its leftover value would mislead. Frame 264 gets both warnings, being
    // kept as 8, which is past the last picture, 7.
    if (good(record, Frame)) {
        const std::int32_t written = m_load.fields[record * FieldCount + Frame].number.value;
        if (written != e.Frame)
            warnAt(record, Frame, "Frame " + std::to_string(written) + " is kept as its low 8 bits, " + std::to_string(e.Frame));
        if (e.Frame >= EnemyPictures)
            warnAt(record, Frame, "picture " + std::to_string(e.Frame) + " is not one of the enemy pictures 0-7: " + name + " flies unseen");
    }
    // A written 256 is kept as 0, and the vertical check below then treats the enemy as one that
    // does not track.
    if (good(record, TrackSpeed)) {
        const std::int32_t written = m_load.fields[record * FieldCount + TrackSpeed].number.value;
        if (written != e.TrackSpeed)
            warnAt(record, TrackSpeed, "TrackSpeed " + std::to_string(written) + " is kept as its low 8 bits, " + std::to_string(e.TrackSpeed));
    }
    if (good(record, Health) && e.Health <= 0)
        warnAt(record, Health, "health " + std::to_string(e.Health) + ": " + name + " is destroyed at its first tick");
    if (good(record, ShotDamage) && e.ShotDamage < 0)
        warnAt(record, ShotDamage, "shot damage " + std::to_string(e.ShotDamage) + " heals the ship each time a shot of " + name + " hits it");

    if (good(record, X) && good(record, SpeedX)) {
        // Both limits count as on screen: an enemy standing still at x 1300 never leaves, while
        // one at 1301 never arrives.
        const bool onScreen = DrawLeft <= x && x <= DrawRight;
        if ((x > DrawRight && speedX >= 0) || (x < DrawLeft && speedX <= 0))
            warnAt(record, X, name + " never reaches the screen: it starts at x " + std::to_string(x) + " and "
                    + (speedX == 0 ? "stands still" : speedX > 0 ? "flies right" : "flies left"));
        else if (onScreen && speedX == 0)
            warnAt(record, SpeedX, name + " never leaves the screen: its SpeedX is 0");
        // Tested apart from the warnings above, so the last enemy can get one of each. The second
        // case looks at the position after one move: from x -150 a SpeedX of 20 gives -130 and the
        // level ends at once, whereas 60 gives -90 and no warning.
        if (last && speedX >= 0 && x >= LevelEndX)
            warnAt(record, SpeedX, "the level never ends: its last enemy, " + name + ", does not fly left");
        else if (last && x + speedX < LevelEndX)
            warnAt(record, X, "the level ends at its first tick: its last enemy, " + name + ", starts left of x -100");
    }
    // Y and SpeedY settle the vertical path only when TrackSpeed is 0, so other enemies are not
    // judged. At y -75 or 800 standing still is already enough to stay unseen.
    if (good(record, Y) && good(record, SpeedY) && good(record, TrackSpeed) && e.TrackSpeed == 0) {
        if (e.Y <= -PictureHeight && e.SpeedY <= 0)
            warnAt(record, Y, name + " flies above the screen and is never seen");
        else if (e.Y >= ScreenHeight && e.SpeedY >= 0)
            warnAt(record, Y, name + " flies below the screen and is never seen");
    }
}

// The game stops at the first end-of-file mark and never reads past it.
void Checker::bytesAfterMark(const std::string& bytes)
{
    // A mark that is the very last byte hides nothing and gives no finding.
    const std::size_t mark = bytes.find(EndOfFileMark);
    if (mark == std::string::npos || mark + 1 >= bytes.size())
        return;
    const auto line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(mark), '\n')) + 1;
    add(Finding::Kind::Warning, line,
        "the game stops reading at the Ctrl-Z (byte 0x1A) here: the " + std::to_string(bytes.size() - mark - 1)
            + " bytes after it are never read");
}

std::string readBytes(const std::string& path)
{
    // A file that cannot be opened here yields no bytes and so no finding, not an error.
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

} // namespace

// A failure outranks everything else, and findings have no influence: a file with warnings alone
// still gives 0.
int CheckReport::status() const
{
    if (!failure.empty())
        return 2;
    return gameMessages > 0 ? 1 : 0;
}

CheckReport checkLevelFile(GameRun& run, const std::string& path)
{
    CheckReport report;
    // Asked before the game touches the file, so a pipe or an oversized file never reaches its
    // loader.
    report.failure = refusalFor(path);
    if (!report.failure.empty())
        return report;

    LoadRecord load(path);
    // LevelWatch is global and load is local, so the earlier watcher is put back as soon as the
    // load is over. Boxes left from before are cleared so that only those of this load are
    // counted.
    LevelLoadWatch* const previous = LevelWatch;
    LevelWatch = &load;
    run.backend().clearBoxes();
    // Delivered as an event of the game, so that a file error ends the load
    // and is shown in the game's error box with the game's text.
    platform::Application::current().deliver([&] { run.form().BeginLevel(); });
    LevelWatch = previous;

    // An error box means the load broke off, and its text becomes the failure; if there are
    // several, the last one stands.
    for (const auto& box : run.backend().boxes()) {
        if (box.kind == platform::BoxKind::Error)
            report.failure = box.text;
        else
            ++report.gameMessages;
    }
    run.backend().clearBoxes();
    // The record of a failed load may be incomplete, so no findings are drawn from it.
    if (!report.failure.empty())
        return report;

    Checker checker(load, report.findings);
    checker.badLines();
    checker.unfinishedRecord();
    checker.unreadRest();
    checker.enemies();
    // When the table is full, unreadRest has already covered the remainder of the file, and a mark
    // in it makes no difference.
    if (!load.stoppedFull)
        checker.bytesAfterMark(readBytes(path));
    // The sort is stable, so findings on the same line keep the order of the checks above, with a
    // bad number ahead of the warnings about its enemy.
    std::stable_sort(report.findings.begin(), report.findings.end(),
        [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return report;
}

// Gives one line in the form "path:12: warning: text".
std::string formatFinding(const std::string& path, const Finding& finding)
{
    return path + ":" + std::to_string(finding.line) + ": " + (finding.kind == Finding::Kind::Error ? "error: " : "warning: ")
        + finding.text;
}

} // namespace leveltool
