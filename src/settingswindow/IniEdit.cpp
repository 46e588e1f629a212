/*
 * Edits the settings file as text, so that whatever is not being set survives. One pass over the
 * parsed lines replaces the values of keys already there and remembers where each group ends. A
 * second pass over the settings sorts the missing ones into insertions after a line or into new
 * groups. Only then is the result put together, so line indexes stay valid throughout.
 */
#include "settingswindow/IniEdit.h"

#include "settings/IniLines.h"

#include <algorithm>
#include <map>
#include <set>

namespace settingswindow {

namespace {

using settings::IniLine;
using settings::IniLineKind;

using GroupKey = std::pair<std::string, std::string>;

// The line with its value replaced; the key, the blanks around "=" and a
// comment after the value stay.
std::string replaced(const IniLine& line, const std::string& value)
{
    // valueBegin and valueEnd are offsets into line.text; what lies outside them is copied
    // unchanged.
    return std::string(line.text.substr(0, line.valueBegin)) + settings::escapedValue(value)
        + std::string(line.text.substr(line.valueEnd));
}

std::string lineOf(const settings::SettingText& setting, const std::string& newline)
{
    return setting.key + "=" + settings::escapedValue(setting.value) + newline;
}

} // namespace

std::string withSettings(std::string_view file, const std::vector<settings::SettingText>& settings)
{
    const settings::IniFile ini = settings::readIni(file);
    const std::vector<IniLine>& lines = ini.lines;
    // The first line's end stands for the whole file in every line added; an empty file, or one
    // whose only line has no end, gets "\n".
    const std::string newline = lines.empty() || lines.front().end.empty() ? "\n" : std::string(lines.front().end);

    // Points into `settings`, which outlives the map. Where a key is listed twice, the later entry
    // wins.
    std::map<GroupKey, const settings::SettingText*> wanted;
    for (const auto& setting : settings)
        wanted[{ setting.group, setting.key }] = &setting;

    // Each line's new text, and for each group the line its new keys follow:
    // the last key or header of its last section.
    std::vector<std::string> texts;
    // Each later header or key of a group overwrites the index, so a group opened twice takes its
    // new keys in the last place.
    std::map<std::string, std::size_t, std::less<>> groupEnd;
    std::set<GroupKey> written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        texts.emplace_back(line.text);
        if (line.kind == IniLineKind::Group) {
            groupEnd[line.group] = i;
        } else if (line.kind == IniLineKind::Setting) {
            groupEnd[line.group] = i;
            const auto found = wanted.find({ line.group, line.key });
            if (found != wanted.end()) {
                texts.back() = replaced(line, found->second->value);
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
        if (const auto end = groupEnd.find(setting.group); end != groupEnd.end() && !setting.group.empty()) {
            insertedAfter[end->second] += lineOf(setting, newline);
            continue;
        }
        // A linear search in a vector rather than a map, which would sort the groups by name.
        auto found = std::find_if(newGroups.begin(), newGroups.end(), [&](const auto& g) { return g.first == setting.group; });
        if (found == newGroups.end())
            found = newGroups.insert(newGroups.end(), { setting.group, "" });
        found->second += lineOf(setting, newline);
    }
    std::string appended;
    // The extra newline leaves a blank line before the header after a file that ends its last
    // line. In an empty file the first group goes without it: "[sound]", then its keys.
    for (const auto& [name, groupLines] : newGroups)
        appended += (appended.empty() && lines.empty() ? "" : newline) + "[" + name + "]" + newline + groupLines;

    std::string result(ini.byteOrderMark);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result += texts[i];
        // A last line without a line end gets one when something follows. Adding volume=50 to a
        // file ending in a bare "mute=true" would otherwise give "mute=truevolume=50".
        const bool more = i + 1 < lines.size() || insertedAfter.contains(i) || !appended.empty();
        result += lines[i].end.empty() && more ? std::string_view(newline) : lines[i].end;
        if (const auto inserted = insertedAfter.find(i); inserted != insertedAfter.end())
            result += inserted->second;
    }
    return result + appended;
}

} // namespace settingswindow
