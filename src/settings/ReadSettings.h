#pragma once

#include "settings/Settings.h"

#include <filesystem>
#include <ostream>
#include <string_view>

namespace settings {

// The settings in the INI file at `path`. A missing file gives every default
// silently. A file that cannot be read (a folder in its place, no permission)
// gives every default, a line that cannot be read or a bad value that
// setting's default: each with one line to `err` that `program` starts. Keys
// and groups the program does not know are left alone.
Settings readSettings(const std::filesystem::path& path, std::string_view program, std::ostream& err);

} // namespace settings
