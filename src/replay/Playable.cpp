/*
 * Checks whether a recorded run can be played again here. requirePlayable compares the recorded
 * version and level file hash with the present ones, and each mismatch or unreadable file ends in
 * a thrown error.
 */
#include "replay/Playable.h"

#include "Version.h"
#include "gamefiles/LevelFileName.h"
#include "gamefiles/SystemFile.h"
#include "platform/component/Error.h"
#include "replay/Fnv.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace replay {

std::string gameVersion() { return VANTOR_VERSION; }

std::string levelFilePath(std::int32_t level) { return gamefiles::system::systemPath(gamefiles::levelFileName(level)); }

std::uint64_t levelFileHash(std::int32_t level)
{
    const std::string path = levelFilePath(level);
    auto failure = [&](const std::string& why) { return platform::Error("the level file " + path + " " + why); };
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the check of the file
    // type below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw failure(std::string("cannot be read: ") + std::strerror(errno));
    const gamefiles::system::Descriptor owned(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw failure("is not a regular file");
    Fnv hash;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        // A signal that interrupts the read before any data arrives is no failure, so the read is
        // tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw failure(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0)
            return hash.value();
        // The hash carries on from block to block, so short reads give the same result as one long
        // read.
        hash.add(std::string_view(block, static_cast<std::size_t>(got)));
    }
}

void requirePlayable(const Replay& replay)
{
    // Compared first, so another version is reported without touching the level file.
    if (replay.version != gameVersion())
        throw platform::Error("recorded by version " + replay.version + " of the game; this is version " + gameVersion());
    if (levelFileHash(replay.start.level) != replay.levelFileHash)
        throw platform::Error("the level file " + levelFilePath(replay.start.level) + " has changed since the run");
}

} // namespace replay
