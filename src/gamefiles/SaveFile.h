#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace gamefiles {

// The calls of a save that write and sync; a test may put failing ones in
// their place.
struct SaveCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size, off_t offset)> pwrite;
    std::function<int(int fd)> fsync;

    // The operating system's own.
    static const SaveCalls& system();
};

// Makes `bytes` the whole content of the file at `path` ("\" may separate
// folders), so that a failed or interrupted save leaves the old content whole.
//
// The existing file is opened and locked exclusively first: a missing folder
// is code 3, a file whose write-permission bits are all clear 5 (even for
// root), a file the other program holds 32, anything but a regular file 102,
// and a refused save changes nothing. The bytes then go to a new file in the
// same folder with the old one's mode, which is synced, renamed over the old
// one while both are locked, and the folder synced; only then are the locks
// let go, so a reader in the meantime finds the file held (32).
//
// Where a new file would change more than the bytes (the path is a symbolic
// link, the file has other names, the folder cannot be written or the owner
// cannot be kept), the file is written in place with one write and synced.
// Throws platform::fileError on every failure.
void saveFile(const std::string& path, std::string_view bytes, const SaveCalls& calls = SaveCalls::system());

// The same for a path of the system's own, where "\" is a character of a name.
void saveSystemFile(const std::string& name, std::string_view bytes, const SaveCalls& calls = SaveCalls::system());

} // namespace gamefiles
