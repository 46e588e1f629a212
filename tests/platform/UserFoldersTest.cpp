/*
 * Checks which configuration and data folders are chosen for a given set of environment variables.
 * The variables come from a map wrapped as a lookup function, so the real environment is neither
 * read nor changed. Each row of the table gives the variables and the two expected paths, with no
 * value where no folder can be found.
 */
#include "platform/folders/UserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Variables = std::map<std::string, std::string>;

// Keeps a reference to the map, not a copy, so the map must outlive the returned function. The
// loop below meets this, as each case outlives its environment.
platform::Environment environmentOf(const Variables& variables)
{
    return [&variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        // A variable set to the empty string is returned as such, distinct from one that is
        // missing; the table has rows for both.
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
}

// Turns the path into plain text so that it compares with the table's strings, and keeps "no
// folder" apart from an empty path.
std::optional<std::string> text(const std::optional<std::filesystem::path>& path)
{
    return path ? std::optional(path->string()) : std::nullopt;
}

TEST(UserFolders, FollowTheXdgVariablesElseTheHomeFolder)
{
    struct Case {
        Variables environment;
        std::optional<std::string> config;
        std::optional<std::string> data;
    };
    const std::vector<Case> cases = {
        { { { "XDG_CONFIG_HOME", "/cfg" }, { "XDG_DATA_HOME", "/dat" }, { "HOME", "/home/p" } }, "/cfg", "/dat" },
        { { { "HOME", "/home/p" } }, "/home/p/.config", "/home/p/.local/share" },
        // An empty or relative XDG_* counts as unset, each on its own.
        { { { "XDG_CONFIG_HOME", "" }, { "XDG_DATA_HOME", "/dat" }, { "HOME", "/home/p" } }, "/home/p/.config", "/dat" },
        { { { "XDG_CONFIG_HOME", "cfg" }, { "XDG_DATA_HOME", "./dat" }, { "HOME", "/home/p" } }, "/home/p/.config",
            "/home/p/.local/share" },
        { { { "XDG_CONFIG_HOME", "/cfg" }, { "XDG_DATA_HOME", "/dat" } }, "/cfg", "/dat" },
        { { { "XDG_CONFIG_HOME", "cfg" } }, std::nullopt, std::nullopt },
        { {}, std::nullopt, std::nullopt },
        { { { "HOME", "" } }, std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        const platform::Environment environment = environmentOf(c.environment);
        EXPECT_EQ(text(platform::configHome(environment)), c.config);
        EXPECT_EQ(text(platform::dataHome(environment)), c.data);
    }
}

} // namespace
