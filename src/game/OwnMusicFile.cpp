/*
 * Picks one file in a folder by the piece's name and reads it whole into memory. findOwnMusic
 * gathers the matching names and hands the first to readAll, which checks the opened file before
 * it allocates. Failures there leave as platform::Error, while a folder that cannot be opened
 * simply gives no match.
 */
#include "game/OwnMusicFile.h"

#include "gamefiles/SystemFile.h"
#include "platform/component/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& why)
{
    throw platform::Error(path.string() + ": " + why);
}

[[noreturn]] void cannotRead(const std::filesystem::path& path, int error)
{
    refuse(path, std::string("cannot be read: ") + std::strerror(error));
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path)
{
    // Opened without waiting: a pipe by that name cannot hang the game.
    gamefiles::system::Descriptor file(gamefiles::system::openNow(path.string(), O_RDONLY));
    if (!file)
        cannotRead(path, errno);
    // Asked of the open descriptor, so type and size belong to the file being read even if its
    // name is replaced meanwhile.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        cannotRead(path, errno);
    if (!S_ISREG(status.st_mode))
        refuse(path, "is not a regular file");
    // Exactly 64 MiB still passes; one byte more is refused before the buffer is allocated.
    if (static_cast<std::uintmax_t>(status.st_size) > MaxOwnMusicBytes)
        refuse(path, "is larger than " + std::to_string(MaxOwnMusicBytes / (1024 * 1024)) + " MiB");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was read; done is unchanged, so the same read is tried
        // again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            cannotRead(path, errno);
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    // A file cut short while it was read plays what it had.
    bytes.resize(done);
    return bytes;
}

} // namespace

std::optional<OwnMusicFile> findOwnMusic(const std::filesystem::path& folder, const std::string& piece)
{
    // The dot keeps "level1" from matching "level10.xm".
    const std::string prefix = piece + ".";
    std::vector<std::filesystem::path> named;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename().string().starts_with(prefix))
            named.push_back(entry->path());
    if (named.empty())
        return std::nullopt;
    // Directory order is unspecified, so the smallest path is taken: "level3.it" before
    // "level3.xm".
    const std::filesystem::path& first = *std::min_element(named.begin(), named.end());
    return OwnMusicFile { first, readAll(first) };
}
