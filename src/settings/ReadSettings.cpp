/*
 * Reads the settings file in two passes: every key's text first goes into a map, then each group
 * struct picks its own keys out of that map. Values are checked only in the second pass, so when a
 * key is given twice just the final text can raise a complaint. The result starts as a default
 * Settings and is filled in place, so a setting nothing is read for keeps its default.
 */
#include "settings/ReadSettings.h"

#include "platform/component/Error.h"
#include "settings/FileBytes.h"
#include "settings/IniLines.h"
#include "settings/SettingsGroup.h"

#include <map>
#include <utility>

namespace settings {

namespace {

// Each setting's text by group and key; of a key given twice, the later.
using Texts = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // A first non-blank exists here, so the last one does too and the length is at least 1. The
    // view still points into the caller's text.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

template<class Group>
void readGroup(const Texts& texts, Group& group, const std::string& where, std::ostream& err)
{
    const SettingsGroup values(
        [&texts](std::string_view key) -> std::optional<std::string> {
            const auto found = texts.find(std::pair<std::string, std::string>(Group::Group, key));
            if (found == texts.end())
                return std::nullopt;
            return std::string(trimmed(found->second));
        },
        [&](std::string_view key, std::string_view why) {
            // With the sound group and volume=120 the line ends "[sound] volume: '120' is not a
            // whole number from 0 to 100; the default is used".
            err << where << ": [" << Group::Group << "] " << key << ": " << why << "; the default is used\n";
        });
    group.read(values);
}

} // namespace

Settings readSettings(const std::filesystem::path& path, std::string_view program, std::ostream& err)
{
    Settings settings;
    const std::string where = std::string(program) + ": " + path.string();
    std::optional<std::string> bytes;
    try {
        bytes = fileBytes(path);
    } catch (const platform::Error& error) {
        err << where << ": " << error.what() << "; every setting keeps its default\n";
        return settings;
    }
    if (!bytes)
        return settings;

    Texts texts;
    for (const IniLine& line : readIni(*bytes).lines) {
        if (!line.note.empty())
            err << where << ": line " << line.number << " " << line.note << "\n";
        if (line.kind == IniLineKind::Setting)
            texts[{ line.group, line.key }] = line.value.text();
    }
    std::apply([&](auto&... group) { (readGroup(texts, group, where, err), ...); }, settings.groups());
    return settings;
}

} // namespace settings
