#include "platform/qt/GamepadPump.h"

#include <QSocketNotifier>

namespace platform {

namespace {

// A button's way to the game takes at most this long, well within a frame.
constexpr int PollMilliseconds = 8;

} // namespace

GamepadPump::GamepadPump(std::function<Form*()> keyboardForm, GamepadOptions options, const std::string& program,
    const HotplugSources& hotplug)
    : m_gamepads(std::move(keyboardForm), options, program, hotplug)
{
    if (m_gamepads.hotplugFd() >= 0) {
        m_hotplug = std::make_unique<QSocketNotifier>(m_gamepads.hotplugFd(), QSocketNotifier::Read);
        connect(m_hotplug.get(), &QSocketNotifier::activated, this, &GamepadPump::pump);
    }
    m_poll.setInterval(PollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &GamepadPump::pump);
    // Pads plugged in before the start were taken in by the service.
    if (m_gamepads.anyConnected())
        m_poll.start();
}

GamepadPump::~GamepadPump() = default;

void GamepadPump::pump()
{
    m_gamepads.pump();
    if (m_gamepads.anyConnected() != m_poll.isActive()) {
        if (m_gamepads.anyConnected())
            m_poll.start();
        else
            m_poll.stop();
    }
    if (m_pumped)
        m_pumped();
}

} // namespace platform
