/*
 * Checks where the settings file is looked for, with a made-up set of variables handed in as a
 * lookup function.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Where the configuration folder is found is platform::configHome's to say.
TEST(SettingsFile, IsVantorConfInTheVantorFolderOfTheUsersConfiguration)
{
    const auto lookUp = [](std::map<std::string, std::string> variables) {
        return settings::settingsFilePath([variables](const char* name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        });
    };
    EXPECT_EQ(lookUp({ { "XDG_CONFIG_HOME", "/cfg" } }), std::filesystem::path("/cfg/vantor/vantor.conf"));
    // With no variable set there is no folder to build on, so the answer is nullopt and not some
    // default path.
    EXPECT_EQ(lookUp({}), std::nullopt);
}

} // namespace
