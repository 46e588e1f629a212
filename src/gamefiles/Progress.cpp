#include "gamefiles/Progress.h"

#include "gamefiles/NumberLine.h"
#include "gamefiles/SaveFile.h"
#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "texts/Texts.h"

namespace gamefiles {

TextFile UserDataFile;
std::string UserDataLine;
std::int32_t UserDataValue = 0;
std::int32_t UserDataCode = 0;

void SaveProgress(std::int32_t level, std::int32_t levelCount)
{
    saveFile(ProgressFileName, std::to_string(level) + "\r\n" + std::to_string(levelCount));
}

namespace {

NumberLine readUserDataLine()
{
    UserDataLine = UserDataFile.readLine();
    const NumberLine number = convertNumberLine(UserDataLine);
    UserDataCode = number.code;
    return number;
}

} // namespace

void LoadProgress(std::int32_t& level, std::int32_t& levelCount, const std::function<void()>& startStep)
{
    UserDataFile.openRead(ProgressFileName);
    try {
        UserDataValue = readUserDataLine().value;
        if (UserDataCode == 0) {
            level = UserDataValue;
            // The game starts while the file is still open and before the
            // level count is read: the level load sees the earlier count.
            startStep();
        } else {
            platform::ShowMessage(std::string(texts::chosenTexts().badProgress));
        }

        levelCount = readUserDataLine().value;
        if (UserDataCode != 0)
            platform::ShowMessage(std::string(texts::chosenTexts().badProgress));
        UserDataFile.close();
    } catch (...) {
        // Nothing may stay locked against the other program.
        try {
            UserDataFile.close();
        } catch (const platform::Error&) {
        }
        throw;
    }
}

} // namespace gamefiles
