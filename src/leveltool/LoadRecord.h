#pragma once

#include "game/LevelLoadWatch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace leveltool {

// Everything the game's loader did with one file, as it told its watch.
class LoadRecord : public LevelLoadWatch {
public:
    using LevelLoadWatch::LevelLoadWatch;

    struct Line {
        // The start of the line's text; enough to show it.
        std::string text;
        bool shortened = false;
        bool blank = false;
        bool pastEnd = false;
        // 1-based; a line read past the end has the number of the file's last line.
        std::size_t number = 0;
    };
    struct Field {
        std::size_t line = 0; // index into lines
        gamefiles::NumberLine number;
    };

    std::vector<Line> lines;
    // Ten for each record, in file order.
    std::vector<Field> fields;
    std::vector<TEnemy> records;
    // The table filled up and the rest of the file was left unread.
    bool stoppedFull = false;

    void lineRead(const std::string& text, bool pastEnd) override;
    void numberRead(const gamefiles::NumberLine& number) override;
    void recordStored(std::int32_t k, const TEnemy& enemy) override;
    void tableFull() override { stoppedFull = true; }

private:
    std::size_t m_fileLines = 0;
};

} // namespace leveltool
