/*
 * Joins udev and inotify descriptors under one epoll descriptor, which is readable while either
 * has unread news. The constructor keeps the sources that work and gives up the epoll descriptor
 * if none does. After a wake-up, drain must empty both; it reports that something arrived, not
 * what.
 */
#include "platform/gamepad/HotplugWatch.h"

#include <libudev.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace platform {

namespace {

bool watch(int epoll, int fd)
{
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
}

} // namespace

HotplugWatch::HotplugWatch(const HotplugSources& sources)
{
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0)
        return;
    bool heard = false;
    if (sources.udev && (m_udev = udev_new()))
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor) {
        // The filters are set before receiving starts so that they apply from the first event; a
        // null devtype matches every type in the subsystem.
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr);
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr);
        heard = udev_monitor_enable_receiving(m_monitor) == 0 && watch(m_epoll, udev_monitor_get_fd(m_monitor));
    }
    if (!sources.folder.empty())
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        // Attribute changes count too, because a new device node may become readable only once its
        // permissions are set.
        if (inotify_add_watch(m_inotify, sources.folder.c_str(), IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM) >= 0
            && watch(m_epoll, m_inotify))
            heard = true;
        else {
            close(m_inotify);
            m_inotify = -1;
        }
    }
    if (!heard) {
        close(m_epoll);
        m_epoll = -1;
    }
}

HotplugWatch::~HotplugWatch()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
    if (m_inotify >= 0)
        close(m_inotify);
    if (m_epoll >= 0)
        close(m_epoll);
}

bool HotplugWatch::drain()
{
    bool arrived = false;
    // The epoll watch is level-triggered: one event left unread would keep the descriptor readable
    // and wake the caller again at once.
    if (m_monitor)
        while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
            udev_device_unref(device);
            arrived = true;
        }
    if (m_inotify >= 0) {
        // The buffer must hold at least one event with its longest file name, or read fails. The
        // descriptor is non-blocking, so the loop ends when nothing is left.
        alignas(inotify_event) std::array<char, 4096> buffer;
        while (read(m_inotify, buffer.data(), buffer.size()) > 0)
            arrived = true;
    }
    return arrived;
}

} // namespace platform
