# Writes OUTPUT, a C++ source that holds the bytes of every file in FILES and
# answers FUNCTION("name") with them (name = the file's base name); FUNCTION
# is embeddedAsset unless given.
if(NOT FUNCTION)
  set(FUNCTION embeddedAsset)
endif()
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "static const std::uint8_t file${index}[] = {\n${bytes}0};\n")
  string(APPEND table "    {\"${name}\", {file${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from the files under assets/; do not edit.
#include \"game/Assets.h\"

#include <array>
#include <utility>

namespace {
${body}
const std::pair<std::string_view, std::span<const std::uint8_t>> files[] = {
${table}    {\"\", {}},
};
} // namespace

std::span<const std::uint8_t> ${FUNCTION}(std::string_view name)
{
    for (const auto& [fileName, bytes] : files)
        if (fileName == name)
            return bytes;
    return {};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
