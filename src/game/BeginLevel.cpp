#include "game/LevelLoadWatch.h"
#include "game/UnitVantor.h"
#include "gamefiles/LevelFileName.h"
#include "gamefiles/NumberLine.h"
#include "platform/Application.h"

#include <string>

std::string LevelText;
std::string LineText;
std::int32_t ReadCode = 0;
gamefiles::TextFile LevelFile;
LevelLoadWatch* LevelWatch = nullptr;

namespace {

const std::string BadNumberStart = "Ошибка чтения из файла";
const std::string BadNumberEnd = ". Неверный формат данных. Программа может работать некорректно. Чтобы избежать ошибок, переустановите программу.";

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
    if (code != 0)
        platform::ShowMessage(BadNumberStart + " " + fileName + BadNumberEnd);
}

void TForm1::BeginLevel()
{
    LevelText = std::to_string(Level);
    const std::string fileName = gamefiles::levelFileName(Level);

    // An earlier load that failed half-way may have left the file open.
    LevelFile.close();
    LevelFile.openRead(LevelWatch != nullptr ? LevelWatch->file : fileName);
    LineText = readLevelLine();

    std::int32_t k = 1;
    for (;;) {
        TEnemy& enemy = Enemies[k];
        enemy = TEnemy {};

        // Each line is converted and reported before the next is read, so the
        // messages come in file order, one per bad line.
        auto readField = [&](bool first) {
            if (!first)
                LineText = readLevelLine();
            const gamefiles::NumberLine number = gamefiles::convertNumberLine(LineText);
            ReadCode = number.code;
            if (LevelWatch != nullptr)
                LevelWatch->numberRead(number);
            CorrectNumber(ReadCode, fileName);
            return number.value;
        };
        enemy.X = readField(true);
        enemy.Y = readField(false);
        enemy.Health = readField(false);
        enemy.Frame = static_cast<std::uint8_t>(readField(false));
        enemy.SpeedX = readField(false);
        enemy.SpeedY = readField(false);
        enemy.TrackSpeed = static_cast<std::uint8_t>(readField(false));
        enemy.ShotDamage = readField(false);
        enemy.ShotSpeedFactor = readField(false);
        enemy.FireInterval = readField(false);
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
}
