/*
 * Checks the raw lines of the settings file against a simple line grammar and collects the numbers
 * of those that do not fit.
 */
#include "settings/UnreadableLines.h"

#include <fstream>
#include <string>
#include <string_view>

namespace settings {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool readable(std::string_view line)
{
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return true;
    if (line.front() == '[')
        return line.back() == ']';
    // The first "=" ends the key: "a=b=c" has the key "a", while "=5" has none and is unreadable.
    const auto equals = line.find('=');
    return equals != std::string_view::npos && !trimmed(line.substr(0, equals)).empty();
}

} // namespace

std::vector<int> unreadableLines(const std::filesystem::path& path)
{
    std::vector<int> found;
    // A file that cannot be opened gives no lines, hence an empty result.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
        if (!readable(trimmed(line)))
            found.push_back(number);
    return found;
}

} // namespace settings
