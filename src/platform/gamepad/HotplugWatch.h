#pragma once

struct udev;
struct udev_monitor;

namespace platform {

// A file descriptor that becomes readable when input devices come or go,
// and costs nothing meanwhile: udev's announcements of input and raw HID
// devices (what SDL itself listens to) and, where udev does not announce
// (some sandboxes), changes in /dev/input. Without either, fd() is -1.
class HotplugWatch {
public:
    HotplugWatch();
    ~HotplugWatch();
    HotplugWatch(const HotplugWatch&) = delete;
    HotplugWatch& operator=(const HotplugWatch&) = delete;

    int fd() const { return m_epoll; }
    // Reads what arrived, so that the descriptor waits for the next change.
    void drain();

private:
    int m_epoll = -1;
    int m_inotify = -1;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
};

} // namespace platform
