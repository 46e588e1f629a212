#include "settingswindow/IniEdit.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace settingswindow {

namespace {

struct Line {
    std::string_view text; // without its end
    std::string_view end;  // "\n", "\r\n" or nothing on a last line
};

std::vector<Line> linesOf(std::string_view file)
{
    std::vector<Line> lines;
    while (!file.empty()) {
        const std::size_t newline = file.find('\n');
        const std::size_t length = newline == std::string_view::npos ? file.size() : newline;
        std::string_view text = file.substr(0, length);
        std::size_t endLength = newline == std::string_view::npos ? 0 : 1;
        if (endLength == 1 && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            endLength = 2;
        }
        lines.push_back({ text, file.substr(text.size(), endLength) });
        file.remove_prefix(text.size() + endLength);
    }
    return lines;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string_view> groupOf(std::string_view line)
{
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return trimmed(line.substr(1, line.size() - 2));
}

// The key of a key=value line; none for comments and other lines.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == ';' || content.front() == '#' || content.front() == '[')
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(0, equals));
}

// The line with its value replaced; the key, the blanks around "=" and a
// comment after the value (" ; ...", which the INI reader leaves out of the
// value unless it is quoted) stay.
std::string replaced(std::string_view line, const std::string& value)
{
    const std::size_t equals = line.find('=');
    const std::size_t valueStart = std::min(line.find_first_not_of(" \t", equals + 1), line.size());
    std::size_t valueEnd = line.size();
    if (line.find('"', valueStart) == std::string_view::npos) {
        const std::size_t comment = line.find(';', valueStart);
        if (comment != std::string_view::npos)
            valueEnd = line.find_last_not_of(" \t", comment - 1) + 1;
    }
    if (valueEnd < valueStart)
        valueEnd = valueStart;
    return std::string(line.substr(0, valueStart)) + value + std::string(line.substr(valueEnd));
}

} // namespace

std::string withSettings(std::string_view file, const std::vector<settings::SettingText>& settings)
{
    const std::vector<Line> lines = linesOf(file);
    const std::string newline = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";

    std::map<std::pair<std::string, std::string>, const settings::SettingText*> wanted;
    for (const auto& setting : settings)
        wanted[{ setting.group, setting.key }] = &setting;

    // Each line's new text, and for each group the line its new keys follow:
    // the last key or header of its last section.
    std::vector<std::string> texts;
    std::map<std::string, std::size_t, std::less<>> groupEnd;
    std::set<std::pair<std::string, std::string>> written;
    std::string group;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i].text;
        texts.emplace_back(text);
        if (const auto name = groupOf(text)) {
            group = std::string(*name);
            groupEnd[group] = i;
        } else if (const auto key = keyOf(text)) {
            groupEnd[group] = i;
            const auto found = wanted.find({ group, std::string(*key) });
            if (found != wanted.end()) {
                texts.back() = replaced(text, found->second->value);
                written.insert(found->first);
            }
        }
    }

    std::map<std::size_t, std::string> insertedAfter;
    // New groups in the order they are first met, each with its lines.
    std::vector<std::pair<std::string, std::string>> newGroups;
    for (const auto& setting : settings) {
        if (written.contains({ setting.group, setting.key }))
            continue;
        const std::string line = setting.key + "=" + setting.value + newline;
        if (const auto end = groupEnd.find(setting.group); end != groupEnd.end() && !setting.group.empty()) {
            insertedAfter[end->second] += line;
            continue;
        }
        auto found = std::find_if(newGroups.begin(), newGroups.end(), [&](const auto& g) { return g.first == setting.group; });
        if (found == newGroups.end())
            found = newGroups.insert(newGroups.end(), { setting.group, "" });
        found->second += line;
    }
    std::string appended;
    for (const auto& [name, groupLines] : newGroups)
        appended += (appended.empty() && lines.empty() ? "" : newline) + "[" + name + "]" + newline + groupLines;

    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result += texts[i];
        const bool more = i + 1 < lines.size() || insertedAfter.contains(i) || !appended.empty();
        result += lines[i].end.empty() && more ? std::string_view(newline) : lines[i].end;
        if (const auto inserted = insertedAfter.find(i); inserted != insertedAfter.end())
            result += inserted->second;
    }
    return result + appended;
}

} // namespace settingswindow
