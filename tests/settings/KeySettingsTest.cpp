#include "settings/KeySettings.h"
#include "settings/SettingsGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using settings::KeyAction;

// [keys] of `values`, and each complaint as "key: why".
struct Read {
    settings::KeySettings keys;
    std::vector<std::string> said;
};

Read readKeys(const std::map<std::string, std::string, std::less<>>& values)
{
    Read read;
    const settings::SettingsGroup group(
        [&](std::string_view key) -> std::optional<std::string> {
            const auto found = values.find(key);
            return found == values.end() ? std::nullopt : std::optional(found->second);
        },
        [&](std::string_view key, std::string_view why) { read.said.push_back(std::string(key) + ": " + std::string(why)); });
    read.keys.read(group);
    return read;
}

// Files written by the settings window while the Russian layout was active
// name Cyrillic letters: each is the key in its place, in every layout.
TEST(KeySettingsTest, ACyrillicLetterIsTheKeyInItsPlace)
{
    Read r = readKeys({ { "up", "Cyrillic_tse" }, { "laser", "Cyrillic_HA" }, { "left", "Cyrillic_ef Left" } });
    EXPECT_EQ(r.said, std::vector<std::string> {});
    EXPECT_EQ(r.keys[KeyAction::Up].text(), "w");
    EXPECT_EQ(r.keys[KeyAction::Laser].text(), "bracketleft");
    EXPECT_EQ(r.keys[KeyAction::Left].text(), "a Left");

    // The same key named in both layouts is one key: the later choice goes.
    r = readKeys({ { "up", "Cyrillic_tse" }, { "down", "W" } });
    EXPECT_EQ(r.said, std::vector<std::string> { "down: 'w' is also the key of up" });
    EXPECT_EQ(r.keys[KeyAction::Down].text(), "Down KP_Down");

    // З is in the place of P, the pause key's.
    r = readKeys({ { "title", "Cyrillic_ZE" } });
    EXPECT_EQ(r.said, std::vector<std::string> { "title: 'p' is also the key of pause" });
    EXPECT_EQ(r.keys[KeyAction::Title].text(), "Escape");
}

} // namespace
