#pragma once

#include "game/World.h"
#include "gamefiles/NumberLine.h"

#include <cstdint>
#include <string>
#include <utility>

// Follows one level load step by step. While one is set, BeginLevel opens the
// watch's file in place of the level file of Level and tells the watch what it
// reads and stores, so that a tool learns what the game makes of a file from
// the game's own loader.
class LevelLoadWatch {
public:
    explicit LevelLoadWatch(std::string file)
        : file(std::move(file))
    {
    }
    virtual ~LevelLoadWatch() = default;

    const std::string file;

    // A line has been read. `pastEnd` when the file had already ended: such a
    // line is empty and stands nowhere in the file.
    virtual void lineRead(const std::string& /*text*/, bool /*pastEnd*/) { }
    // The line read last, converted for the next field of the record.
    virtual void numberRead(const gamefiles::NumberLine& /*number*/) { }
    // Slot `k` holds a whole record, as the game keeps it.
    virtual void recordStored(std::int32_t /*k*/, const TEnemy& /*enemy*/) { }
    // The file goes on after the last slot of the table; the rest stays unread.
    virtual void tableFull() { }
};

// Null while the game plays its own levels.
extern LevelLoadWatch* LevelWatch;
