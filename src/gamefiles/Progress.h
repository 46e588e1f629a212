#pragma once

#include "gamefiles/TextFile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gamefiles {

// The progress file, relative to the working directory.
inline constexpr const char* ProgressFileName = "User\\Userdata.usd";

// Writes the level, CR LF and the level count in decimal, nothing more, as
// one save (see saveFile): a failed save leaves the file as it was.
void SaveProgress(std::int32_t level, std::int32_t levelCount);

// Working variables of LoadProgress; they keep their last values.
extern TextFile UserDataFile;
extern std::string UserDataLine;
extern std::int32_t UserDataValue;
extern std::int32_t UserDataCode;

// Reads line 1; if it is a valid number, stores it in `level` and runs
// `startStep` with the file still open, otherwise shows the bad-progress
// message (texts::Texts::badProgress). Then reads line 2 into `levelCount`
// whatever its result code, showing the message once more if it is bad, and
// closes the file.
void LoadProgress(std::int32_t& level, std::int32_t& levelCount, const std::function<void()>& startStep);

} // namespace gamefiles
