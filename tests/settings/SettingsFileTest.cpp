#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(SettingsFile, LivesUnderTheConfigFolderTheEnvironmentNames)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::string> path;
    };
    const std::vector<Case> cases = {
        { { { "XDG_CONFIG_HOME", "/cfg" }, { "HOME", "/home/p" } }, "/cfg/vantor/vantor.conf" },
        { { { "HOME", "/home/p" } }, "/home/p/.config/vantor/vantor.conf" },
        // An empty or relative XDG_CONFIG_HOME counts as unset.
        { { { "XDG_CONFIG_HOME", "" }, { "HOME", "/home/p" } }, "/home/p/.config/vantor/vantor.conf" },
        { { { "XDG_CONFIG_HOME", "cfg" }, { "HOME", "/home/p" } }, "/home/p/.config/vantor/vantor.conf" },
        { { { "XDG_CONFIG_HOME", "/cfg" } }, "/cfg/vantor/vantor.conf" },
        { {}, std::nullopt },
        { { { "HOME", "" } }, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto path = settings::settingsFilePath([&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional(found->second);
        });
        EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, c.path);
    }
}

} // namespace
