#include "game/LevelLoadWatch.h"
#include "game/UnitVantor.h"
#include "gamefiles/LevelFileName.h"
#include "gamefiles/NumberLine.h"
#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "texts/Texts.h"

#include <string>
#include <type_traits>

std::string LevelText;
std::string LineText;
std::int32_t ReadCode = 0;
gamefiles::TextFile LevelFile;
LevelLoadWatch* LevelWatch = nullptr;

namespace {

std::string readLevelLine()
{
    if (LevelWatch == nullptr)
        return LevelFile.readLine();
    const bool pastEnd = LevelFile.atEnd();
    std::string line = LevelFile.readLine();
    LevelWatch->lineRead(line, pastEnd);
    return line;
}

} // namespace

void TForm1::CorrectNumber(std::int32_t code, const std::string& fileName)
{
    if (code != 0) {
        const texts::Texts& chosen = texts::chosenTexts();
        platform::ShowMessage(std::string(chosen.badNumberStart) + " " + fileName + std::string(chosen.badNumberEnd));
    }
}

void TForm1::BeginLevel()
{
    LevelText = std::to_string(Level);
    const std::string fileName = gamefiles::levelFileName(Level);

    LevelFile.openRead(LevelWatch != nullptr ? LevelWatch->file : fileName);
    // The file is closed on every way out, so a failed load holds no lock.
    struct CloseOnExit {
        ~CloseOnExit()
        {
            try {
                LevelFile.close();
            } catch (const platform::Error&) {
            }
        }
    } closeOnExit;
    LineText = readLevelLine();

    std::int32_t k = 1;
    for (;;) {
        TEnemy& enemy = Enemies[k];
        enemy = TEnemy {};

        // Each line is converted, stored and reported before the next is read,
        // so the messages come in file order, one per bad line, and a frame
        // tick running while a message is open sees the value already stored.
        auto readField = [&](auto& field, bool first) {
            if (!first)
                LineText = readLevelLine();
            const gamefiles::NumberLine number = gamefiles::convertNumberLine(LineText);
            // The 8-bit fields keep the low 8 bits.
            field = static_cast<std::remove_reference_t<decltype(field)>>(number.value);
            ReadCode = number.code;
            if (LevelWatch != nullptr)
                LevelWatch->numberRead(number);
            CorrectNumber(ReadCode, fileName);
        };
        readField(enemy.X, true);
        readField(enemy.Y, false);
        readField(enemy.Health, false);
        readField(enemy.Frame, false);
        readField(enemy.SpeedX, false);
        readField(enemy.SpeedY, false);
        readField(enemy.TrackSpeed, false);
        readField(enemy.ShotDamage, false);
        readField(enemy.ShotSpeedFactor, false);
        readField(enemy.FireInterval, false);
        GiveStartState(enemy);
        if (LevelWatch != nullptr)
            LevelWatch->recordStored(k, enemy);

        ++k;
        LineText = readLevelLine();
        if (LevelFile.atEnd())
            break;
        // The table has no slot for a 101st record: the rest of the file is left unread.
        if (k > MaxEnemies) {
            if (LevelWatch != nullptr)
                LevelWatch->tableFull();
            break;
        }
    }
    LevelFile.close();
    EnemyCount = k - 1;
    if (Tap != nullptr)
        Tap->levelLoaded();
}
