// Any bytes read as a settings file keep every byte in their lines, in
// order, with rising line numbers; a value put in place of a setting's reads
// back as that value, and the file's other lines read as before.
#include "settings/IniLines.h"
#include "settings/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using settings::IniLine;
using settings::IniLineKind;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool sameReading(const IniLine& a, const IniLine& b)
{
    return a.kind == b.kind && a.group == b.group && a.key == b.key && a.value.items == b.value.items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const settings::IniFile file = settings::readIni(bytes);
    std::string again(file.byteOrderMark);
    int number = 0;
    const IniLine* setting = nullptr;
    for (const IniLine& line : file.lines) {
        check(line.number > number);
        number = line.number;
        check(line.end.empty() || line.end == "\n" || line.end == "\r" || line.end == "\r\n");
        again += std::string(line.text) + std::string(line.end);
        if (line.kind == IniLineKind::Setting) {
            check(line.valueBegin <= line.valueEnd && line.valueEnd <= line.text.size());
            setting = setting ? setting : &line;
        }
    }
    check(again == bytes);
    if (!setting)
        return 0;

    // The first setting's value becomes the last bytes of the input, where
    // they are UTF-8 text (as every value the settings window writes).
    const std::string_view value = bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 24));
    std::u16string units;
    settings::utf16::Utf8Decoder().decode(value, units);
    if (settings::utf16::toUtf8(units) != value)
        return 0;
    const std::size_t at = static_cast<std::size_t>(setting->text.data() - bytes.data());
    const std::string edited = std::string(bytes.substr(0, at + setting->valueBegin)) + settings::escapedValue(value)
        + std::string(bytes.substr(at + setting->valueEnd));
    const settings::IniFile read = settings::readIni(edited);
    check(read.lines.size() == file.lines.size());
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (&file.lines[i] == setting) {
            check(read.lines[i].kind == IniLineKind::Setting && read.lines[i].key == setting->key);
            check(read.lines[i].value.items.size() == 1 && read.lines[i].value.items.front() == value);
        } else {
            check(sameReading(read.lines[i], file.lines[i]));
        }
    }
    return 0;
}
