/*
 * Checks how BeginLevel turns a level file into enemies. The helpers build the text of a file from
 * numbered records, ten lines each; a test writes it under the current Level, calls BeginLevel and
 * compares the enemy slots with the same records. A line that is not a clean number opens a
 * message box and loading goes on, so the tests also count the boxes or act while one is open.
 * Whether loading ends well or with an exception, the level file must be closed afterwards.
 */
#include "FileErrorCode.h"
#include "TempFolder.h"
#include "game/UnitVantor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The ten fields of a record in file order, as stored (Frame and TrackSpeed
// keep their low 8 bits).
using Fields = std::array<std::int32_t, 10>;

// What a record holds when all ten of its lines are blank or missing.
constexpr Fields Zero {};

// A record whose every field is told apart from those of other records.
Fields record(std::int32_t k)
{
    // Record 1 is 100, 10, 2, 1, -6, 0, 3, 11, 2, 21. Frame is k itself, so up to record 100 it
    // fits into 8 bits and reads back unchanged.
    return { 100 * k, 10 * k, k + 1, k, -5 - k, k % 3 - 1, 3, 10 + k, 2, 20 + k };
}

std::vector<std::string> lines(std::int32_t records)
{
    std::vector<std::string> result;
    for (std::int32_t k = 1; k <= records; ++k) {
        for (std::int32_t field : record(k))
            result.push_back(std::to_string(field));
    }
    return result;
}

// The first `count` lines of a file of whole records.
std::vector<std::string> firstLines(std::int32_t records, std::size_t count)
{
    std::vector<std::string> result = lines(records);
    // `count` must not exceed ten times `records`, or resize would add empty lines instead of
    // cutting.
    result.resize(count);
    return result;
}

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd, bool finalLineEnd = true)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        // With finalLineEnd false the last line ends where the file ends.
        if (i + 1 < lines.size() || finalLineEnd)
            bytes += lineEnd;
    }
    return bytes;
}

// Puts the fields back into file order, so that an enemy can be compared with a record in one
// step. The byte fields widen to their unsigned value.
Fields fieldsOf(const TEnemy& enemy)
{
    return { enemy.X, enemy.Y, enemy.Health, enemy.Frame, enemy.SpeedX, enemy.SpeedY, enemy.TrackSpeed,
        enemy.ShotDamage, enemy.ShotSpeedFactor, enemy.FireInterval };
}

// Names the file of level 3, so it only matches messages raised while Level is 3.
const std::string BadNumberLevel3 = "Ошибка чтения из файла Levels\\LevVTR3.lvl. Неверный формат данных. "
                                    "Программа может работать некорректно. Чтобы избежать ошибок, переустановите программу.";

class BeginLevelTest : public testing::Test {
protected:
    BeginLevelTest()
    {
        fs::create_directory("Levels");
        application.createForm(Form1);
        Level = 3;
        EnemyCount = 0;
    }

    // The name comes from the current Level, so a test has to set Level before it writes the file.
    void writeLevel(const std::string& bytes) { writeBytes("Levels/LevVTR" + std::to_string(Level) + ".lvl", bytes); }

    void expectEnemies(const std::vector<Fields>& expected)
    {
        // Stops here if the counts differ, as the loop would otherwise read past the end of
        // `expected`.
        ASSERT_EQ(EnemyCount, static_cast<std::int32_t>(expected.size()));
        for (std::int32_t k = 1; k <= EnemyCount; ++k) {
            const TEnemy& enemy = Enemies[k];
            const Fields& fields = expected[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(fieldsOf(enemy), fields) << "enemy " << k;
            EXPECT_EQ(enemy.Alive, 1) << "enemy " << k;
            // The rest is the start state, which does not come from the file as such: the
            // countdown begins at the record's own FireInterval, the others at fixed values.
            EXPECT_EQ(enemy.FireCountdown, fields[9]) << "enemy " << k;
            EXPECT_EQ(enemy.BlastDelay, 1) << "enemy " << k;
            EXPECT_EQ(enemy.BlastFrame, 2) << "enemy " << k;
        }
        EXPECT_FALSE(LevelFile.isOpen());
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // form is created and goes last.
    TempFolder folder;
    platform::HeadlessBackend backend;
    platform::Application application { backend, "Projectvantor" };
};

struct LoadCase {
    std::string name;
    std::string bytes;
    std::vector<Fields> enemies;
    int messageCount;
};

// Found by GoogleTest when it prints a parameter; a failure then shows the case's name and not the
// whole file.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LevelFileTest : public BeginLevelTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LevelFileTest, LoadsTheRecordsInFileOrder)
{
    const LoadCase& c = GetParam();
    writeLevel(c.bytes);
    Form1->BeginLevel();
    expectEnemies(c.enemies);
    EXPECT_EQ(backend.boxes().size(), static_cast<std::size_t>(c.messageCount));
    for (const auto& box : backend.boxes())
        EXPECT_EQ(box.text, BadNumberLevel3);
}

// Twenty-five lines are two whole records and the first five fields of a third; the five missing
// ones become 0.
Fields firstFive(const Fields& fields)
{
    return { fields[0], fields[1], fields[2], fields[3], fields[4], 0, 0, 0, 0, 0 };
}

std::vector<std::string> replaced(std::vector<std::string> lines, std::size_t index, const std::string& text)
{
    // Indexes count from 0 over the whole file, ten to a record: record 2's SpeedX is 10 + 4 = 14.
    // `lines` is a copy, so calls can be nested, and at() throws on an index past the end.
    lines.at(index) = text;
    return lines;
}

Fields withStored(std::uint8_t frame, std::uint8_t trackSpeed)
{
    Fields fields = record(1);
    fields[3] = frame;
    fields[6] = trackSpeed;
    return fields;
}

// Each blank or missing line costs one message and leaves 0. One line after the last record starts
// no new one; two do, and with eight missing lines that makes ten messages. In CrOnly the first
// line joins 100, 10, 2 and 1 into 1001021; that line is bad and nine are missing, ten again.
// Frame 300 keeps 300 - 256 = 44 and TrackSpeed -1 becomes 255, both without a message. A blank
// after 120 is reported, yet the value is kept.
INSTANTIATE_TEST_SUITE_P(Files, LevelFileTest,
    testing::Values(
        LoadCase { "CrLf", joined(lines(3), "\r\n"), { record(1), record(2), record(3) }, 0 },
        LoadCase { "NoFinalLineEnd", joined(lines(3), "\r\n", false), { record(1), record(2), record(3) }, 0 },
        LoadCase { "LfOnly", joined(lines(3), "\n"), { record(1), record(2), record(3) }, 0 },
        LoadCase { "TrailingEndMark", joined(lines(3), "\r\n") + "\x1A", { record(1), record(2), record(3) }, 0 },
        LoadCase { "OneBlankLineAfter", joined(lines(3), "\r\n") + "\r\n", { record(1), record(2), record(3) }, 0 },
        LoadCase { "OneLineAfterIsIgnored", joined(lines(3), "\r\n") + "not read", { record(1), record(2), record(3) }, 0 },
        LoadCase { "TwoBlankLinesAfter", joined(lines(3), "\r\n") + "\r\n\r\n", { record(1), record(2), record(3), Zero }, 10 },
        LoadCase { "EmptyFile", "", { Zero }, 10 },
        // Lines ending in CR alone make one line, whose digits stop at the first minus sign.
        LoadCase { "CrOnly", joined(lines(3), "\r"), { { 1001021, 0, 0, 0, 0, 0, 0, 0, 0, 0 } }, 10 },
        LoadCase { "TwentyFiveLines", joined(firstLines(3, 25), "\r\n"),
            { record(1), record(2), firstFive(record(3)) }, 5 },
        LoadCase { "LowEightBits", joined(replaced(replaced(lines(1), 3, "300"), 6, "-1"), "\r\n"), { withStored(44, 255) }, 0 },
        LoadCase { "BlankAfterNumber", joined(replaced(lines(1), 0, "120 "), "\r\n"),
            { Fields { 120, 10, 2, 1, -6, 0, 3, 11, 2, 21 } }, 1 }),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(BeginLevelTest, MessagesComeInFileOrderOneForEachBadLine)
{
    // Record 1's Health, record 2's SpeedX, record 3's ShotDamage.
    writeLevel(joined(replaced(replaced(replaced(lines(3), 2, "abc"), 14, "-7x"), 27, "$"), "\r\n"));

    std::vector<std::string> linesAtMessages;
    // Runs while BeginLevel waits on the box, so LineText still holds the line being complained
    // about and ReadCode its error.
    backend.whileBoxOpen = [&](const platform::HeadlessBackend::Box& box) {
        EXPECT_EQ(box.kind, platform::BoxKind::Information);
        EXPECT_EQ(box.title, "Projectvantor");
        EXPECT_EQ(box.text, BadNumberLevel3);
        EXPECT_NE(ReadCode, 0);
        linesAtMessages.push_back(LineText);
    };
    Form1->BeginLevel();

    EXPECT_EQ(linesAtMessages, (std::vector<std::string> { "abc", "-7x", "$" }));
    ASSERT_EQ(EnemyCount, 3);
    EXPECT_EQ(Enemies[1].Health, 0);
    // The digits taken before the conversion stopped, without the sign.
    EXPECT_EQ(Enemies[2].SpeedX, 7);
    EXPECT_EQ(Enemies[3].ShotDamage, 0);
    // The field after a bad one is still read from its own line, so an error does not shift the
    // rest of the record.
    EXPECT_EQ(Enemies[3].ShotSpeedFactor, 2);
    EXPECT_EQ(LevelText, "3");
    // The last line of the file is a good number, and its conversion sets the code back to 0.
    EXPECT_EQ(ReadCode, 0);
}

TEST_F(BeginLevelTest, LevelTenOpensItsOwnFile)
{
    Level = 10;
    writeLevel(joined(lines(2), "\n"));
    Form1->BeginLevel();
    expectEnemies({ record(1), record(2) });
    EXPECT_EQ(LevelText, "10");
}

TEST_F(BeginLevelTest, StopsAfterTheHundredthRecord)
{
    // A full table ends the reading: no rest, a blank one, or five more records make no
    // difference, and none of them may raise a message.
    for (const std::string& after : { std::string(), std::string("\r\n\r\n"), joined(lines(5), "\r\n") }) {
        writeLevel(joined(lines(100), "\r\n") + after);
        backend.clearBoxes();
        Form1->BeginLevel();
        std::vector<Fields> expected;
        for (std::int32_t k = 1; k <= 100; ++k)
            expected.push_back(record(k));
        expectEnemies(expected);
        EXPECT_TRUE(backend.boxes().empty());
    }
}

TEST_F(BeginLevelTest, AFailedOpenLeavesTheEnemiesAsTheyWere)
{
    writeLevel(joined(lines(2), "\r\n"));
    Form1->BeginLevel();

    Level = 4;
    // A missing file gives code 2; further down, a missing folder gives 3. In both cases the count
    // must still be 2, so nothing may be reset before the open has succeeded.
    EXPECT_EQ(fileErrorCode([] { Form1->BeginLevel(); }), 2);
    expectEnemies({ record(1), record(2) });

    fs::remove_all("Levels");
    Level = 3;
    EXPECT_EQ(fileErrorCode([] { Form1->BeginLevel(); }), 3);
    expectEnemies({ record(1), record(2) });
    EXPECT_TRUE(backend.boxes().empty());
}

TEST_F(BeginLevelTest, AFrameTickWhileAMessageIsOpenSeesTheValueOfTheBadLine)
{
    // One enemy is in play and the frame tick runs, as behind the title when
    // the game is started again while it still plays.
    writeLevel(joined(lines(1), "\r\n"));
    Form1->show();
    ASSERT_TRUE(Form1->SpaceTimer.enabled());

    // Record 1's X is bad (a blank after it) but yields -500: past the line
    // at which the last enemy ends the level.
    writeLevel(joined(replaced(lines(1), 0, "$FFFFFE0C "), "\r\n"));
    // Taken after show, so that the comparison at the end counts only what happens during the
    // second load.
    const std::int32_t level = Level;
    std::vector<std::int32_t> seenX;
    backend.whileBoxOpen = [&](const platform::HeadlessBackend::Box&) {
        // One whole interval makes the timer due once, so a tick runs in the middle of BeginLevel.
        // The bad field must already be in its slot by then: $FFFFFE0C is -500 as a signed 32-bit
        // number.
        backend.advance(Form1->SpaceTimer.interval());
        seenX.push_back(Enemies[1].X);
    };
    Form1->BeginLevel();

    // A single entry also shows that only one message was opened.
    EXPECT_EQ(seenX, std::vector<std::int32_t> { -500 });
    EXPECT_FALSE(Form1->SpaceTimer.enabled()) << "the tick did not see the level's last enemy past its end";
    EXPECT_EQ(Level, level + 1);
}

TEST_F(BeginLevelTest, AFailurePartWayClosesTheFile)
{
    const std::vector<std::pair<std::string, std::function<void()>>> failures {
        { "an error inside a message", [] { throw platform::fileError(28); } },
        { "memory running out inside a message", [] { throw std::bad_alloc(); } },
    };
    writeLevel(joined(replaced(lines(3), 14, "bad"), "\r\n"));
    for (const auto& [name, failure] : failures) {
        // The exception starts inside the box and passes out through BeginLevel, which has to
        // close the file on the way. The loop repeats this with a different kind of exception.
        backend.whileBoxOpen = [&](const platform::HeadlessBackend::Box&) { failure(); };
        EXPECT_ANY_THROW(Form1->BeginLevel()) << name;
        EXPECT_FALSE(LevelFile.isOpen()) << name;
        // The records read so far are in their slots.
        EXPECT_EQ(fieldsOf(Enemies[1]), record(1)) << name;
    }
}

TEST_F(BeginLevelTest, AReadErrorClosesTheFile)
{
    // Reading the first page of the process's memory is an I/O error.
    fs::create_symlink("/proc/self/mem", "Levels/LevVTR3.lvl");
    // The link can be opened, so the error comes from the first read, with its own code 100
    // instead of the 2 or 3 of a failed open.
    EXPECT_EQ(fileErrorCode([] { Form1->BeginLevel(); }), 100);
    EXPECT_FALSE(LevelFile.isOpen());
}

TEST_F(BeginLevelTest, AShorterLevelLeavesTheHigherSlotsAlone)
{
    writeLevel(joined(lines(3), "\r\n"));
    Form1->BeginLevel();
    writeLevel(joined(lines(1), "\r\n"));
    Form1->BeginLevel();
    expectEnemies({ record(1) });
    // Slot 3 is now beyond EnemyCount, where expectEnemies does not look, so it is compared
    // separately.
    EXPECT_EQ(fieldsOf(Enemies[3]), record(3));
}

} // namespace
