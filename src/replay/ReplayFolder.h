#pragma once

#include "platform/folders/UserFolders.h"
#include "replay/ReplayFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace replay {

// The newest replays kept; older ones are removed as new ones come.
inline constexpr std::size_t ReplaysKept = 50;

// ${XDG_DATA_HOME:-~/.local/share}/vantor/replays; nothing where no data folder is known.
std::optional<std::filesystem::path> replayFolder(const platform::Environment& environment = {});

// "2026-12-18_01-05-30.123_level-3.replay": the moment in UTC, so that names
// sort by time, and the level.
std::string replayFileName(std::chrono::system_clock::time_point when, std::int32_t level);

// Whether `name` is the name of a replay this game made.
bool isReplayName(std::string_view name);

// Saves `text` as a new replay in `folder` (made where missing), safely as
// the progress file is saved, named for `when` and `level`; then removes all
// but the newest ReplaysKept of the game's replays there. Returns the new
// file's path; throws platform::Error or std::filesystem::filesystem_error.
std::filesystem::path keepReplay(const std::filesystem::path& folder, std::string_view text,
                                 std::chrono::system_clock::time_point when, std::int32_t level);

// Keeps `replay` in replayFolder() as the level stops. A failure is one line
// on `errors` and nothing more: play goes on.
void keepInReplayFolder(const Replay& replay, std::ostream& errors, const platform::Environment& environment = {});

} // namespace replay
