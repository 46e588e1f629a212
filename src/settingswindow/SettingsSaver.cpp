#include "settingswindow/SettingsSaver.h"

#include "gamefiles/SaveFile.h"
#include "platform/component/Error.h"
#include "settingswindow/IniEdit.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace settingswindow {

namespace {

// The file's bytes; empty where there is no file yet.
std::string currentText(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (status.type() == std::filesystem::file_type::directory)
        throw platform::Error("It is a folder, not a file");
    if (error)
        throw platform::Error(error.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw platform::Error("It is not a regular file");
    // Without waiting, as the game opens its files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw platform::Error(std::string("It cannot be read: ") + std::strerror(errno));
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int readError = errno;
            ::close(fd);
            throw platform::Error(std::string("It cannot be read: ") + std::strerror(readError));
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

} // namespace

void saveSettings(const std::filesystem::path& path, const std::vector<settings::SettingText>& settings)
{
    const std::string text = withSettings(currentText(path), settings);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw platform::Error("Its folder " + path.parent_path().string() + " cannot be made: " + error.message());
    gamefiles::saveFile(path.string(), text);
}

} // namespace settingswindow
