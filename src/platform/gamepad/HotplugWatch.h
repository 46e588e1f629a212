#pragma once

#include <filesystem>

struct udev;
struct udev_monitor;

namespace platform {

// Where the news of input devices coming and going is heard.
struct HotplugSources {
    // udev's announcements of input and raw HID devices (what SDL itself
    // listens to); udev announces only where its daemon runs.
    bool udev = std::filesystem::exists("/run/udev/control");
    // A folder of device nodes, whose entries change where udev does not
    // announce (some sandboxes); empty: none.
    std::filesystem::path folder = "/dev/input";
};

// A file descriptor that becomes readable when input devices come or go,
// and costs nothing meanwhile. Where neither source can be heard, fd() is -1.
class HotplugWatch {
public:
    explicit HotplugWatch(const HotplugSources& sources = {});
    ~HotplugWatch();
    HotplugWatch(const HotplugWatch&) = delete;
    HotplugWatch& operator=(const HotplugWatch&) = delete;

    int fd() const { return m_epoll; }
    // Reads what arrived, so that the descriptor waits for the next change.
    // True if anything had.
    bool drain();

private:
    int m_epoll = -1;
    int m_inotify = -1;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
};

} // namespace platform
