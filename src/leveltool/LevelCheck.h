#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GameRun;

namespace leveltool {

struct Finding {
    enum class Kind { Error, Warning };
    std::size_t line = 0;
    Kind kind = Kind::Error;
    std::string text;
};

struct CheckReport {
    // Set when the file cannot be read at all: the game's file-error text, or
    // why the tool does not read it.
    std::string failure;
    // In line order. Errors are what the game tells the player; warnings
    // what loads without a word but cannot play well.
    std::vector<Finding> findings;
    // Bad-number messages the game showed while loading.
    std::size_t gameMessages = 0;

    // 0 clean (warnings allowed), 1 the game shows a message, 2 unreadable.
    int status() const;
};

// Loads `path` with the game's own loader in `run` and reports what the game
// makes of it. Nothing is written anywhere.
CheckReport checkLevelFile(GameRun& run, const std::string& path);

// "path:line: error: text", one finding a line.
std::string formatFinding(const std::string& path, const Finding& finding);

} // namespace leveltool
