#include "gamefiles/SaveFile.h"

#include "gamefiles/SystemFile.h"
#include "platform/component/Error.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace gamefiles {

namespace {

using system::Access;
using system::Descriptor;
namespace code = platform::fileCode;

[[noreturn]] void fail(int error)
{
    throw platform::fileError(system::codeFor(error, Access::Writing));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct Existing {
    Descriptor fd;
    struct stat status;
};

// The file now at the path, open for writing and locked exclusively; none
// when there is no file (but its folder exists).
std::optional<Existing> openExisting(const std::string& name)
{
    // Another save may rename a new file over the one just opened before it
    // is locked; the lock is then taken again on the new one.
    constexpr int Attempts = 16;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Descriptor fd(system::openNow(name, O_WRONLY));
        if (!fd) {
            const int code = system::openCode(errno, name, Access::Writing);
            if (code == code::NotFound)
                return std::nullopt;
            throw platform::fileError(code);
        }
        const struct stat status = system::statusOf(fd.get(), Access::Writing);
        if (!S_ISREG(status.st_mode))
            throw platform::fileError(code::NotRegular);
        // Root may write anything; a read-only file is still refused, as for everyone.
        if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw platform::fileError(code::AccessDenied);
        system::lockNow(fd.get(), LOCK_EX, Access::Writing);

        struct stat now {};
        if (::stat(name.c_str(), &now) == 0 && sameFile(now, status))
            return Existing { std::move(fd), status };
    }
    throw platform::fileError(code::HeldByOther);
}

void writeAll(const SaveCalls& calls, int fd, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t count = calls.pwrite(fd, bytes.data(), bytes.size(), offset);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (count == 0)
            throw platform::fileError(code::WriteFailed);
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += count;
    }
}

void sync(const SaveCalls& calls, int fd)
{
    if (calls.fsync(fd) != 0)
        fail(errno);
}

// A new file beside the old one, removed again unless it is kept.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        if (fd && !m_kept)
            ::unlink(name.c_str());
    }

    // Creates it with the mode given (the umask applies); returns false with
    // errno set when the folder refuses it.
    bool create(const std::string& path, mode_t mode)
    {
        static unsigned counter = 0;
        const std::string folder = system::folderOf(path);
        const std::string base = path.substr(path.find_last_of('/') + 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, ".%d-%u", static_cast<int>(::getpid()), counter++);
            name = folder + "/." + base + suffix;
            fd = Descriptor(system::openNow(name, O_WRONLY | O_CREAT | O_EXCL, mode));
            if (fd || errno != EEXIST)
                return static_cast<bool>(fd);
        }
        return false;
    }
    void keep() { m_kept = true; }

    std::string name;
    Descriptor fd;

private:
    bool m_kept = false;
};

// Whether the new file can take the old one's mode and owner.
bool takeOver(int fd, const struct stat& old)
{
    const struct stat status = system::statusOf(fd, Access::Writing);
    if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool isAccessRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

void writeInPlace(const SaveCalls& calls, Existing& old, std::string_view bytes)
{
    // One write over the old bytes, then the cut: the file never stands empty.
    writeAll(calls, old.fd.get(), bytes);
    if (::ftruncate(old.fd.get(), static_cast<off_t>(bytes.size())) != 0)
        fail(errno);
    sync(calls, old.fd.get());
    old.fd.close(Access::Writing);
}

void syncFolder(const SaveCalls& calls, const std::string& name)
{
    Descriptor folder(system::openNow(system::folderOf(name), O_RDONLY | O_DIRECTORY));
    if (!folder)
        fail(errno);
    // Some file systems cannot sync a folder; the rename stands all the same.
    if (calls.fsync(folder.get()) != 0 && errno != EINVAL)
        fail(errno);
    folder.close(Access::Writing);
}

} // namespace

const SaveCalls& SaveCalls::system()
{
    static const SaveCalls calls { ::pwrite, ::fsync };
    return calls;
}

void saveFile(const std::string& path, std::string_view bytes, const SaveCalls& calls)
{
    saveSystemFile(system::systemPath(path), bytes, calls);
}

void saveSystemFile(const std::string& name, std::string_view bytes, const SaveCalls& calls)
{
    // A write past the file-size limit then fails with EFBIG, reported like
    // any other failed write, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    std::optional<Existing> old = openExisting(name);

    struct stat link {};
    const bool isLink = ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (!old && isLink) {
        // A link to a file not yet there: the file is made where the link points.
        Descriptor fd(system::openNow(name, O_WRONLY | O_CREAT, 0666));
        if (!fd)
            fail(errno);
        const struct stat status = system::statusOf(fd.get(), Access::Writing);
        if (!S_ISREG(status.st_mode))
            throw platform::fileError(code::NotRegular);
        system::lockNow(fd.get(), LOCK_EX, Access::Writing);
        old = Existing { std::move(fd), status };
    }
    const bool renameKeepsAll = !old || (!isLink && old->status.st_nlink == 1);

    NewFile replacement;
    if (renameKeepsAll) {
        const mode_t mode = old ? old->status.st_mode & 0777 : 0666;
        if (!replacement.create(name, mode)) {
            if (!old || !isAccessRefusal(errno))
                fail(errno);
        } else if (old && !takeOver(replacement.fd.get(), old->status)) {
            replacement.fd = Descriptor();
            ::unlink(replacement.name.c_str());
        }
    }
    if (!replacement.fd) {
        writeInPlace(calls, *old, bytes);
        return;
    }

    // Locked before it has a name that a reader could open.
    system::lockNow(replacement.fd.get(), LOCK_EX, Access::Writing);
    writeAll(calls, replacement.fd.get(), bytes);
    sync(calls, replacement.fd.get());
    if (::rename(replacement.name.c_str(), name.c_str()) != 0)
        fail(errno);
    replacement.keep();
    syncFolder(calls, name);
    // Only now may the other program open the file again.
    replacement.fd.close(Access::Writing);
    if (old)
        old->fd.close(Access::Writing);
}

} // namespace gamefiles
