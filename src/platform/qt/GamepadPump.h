#pragma once

#include "platform/gamepad/Gamepads.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace platform {

// The gamepad service on Qt's event loop. With no pad connected it waits on
// the hot-plug descriptor alone and never wakes the program; while one is,
// SDL is asked for the pads' news every few milliseconds.
class GamepadPump : public QObject {
public:
    GamepadPump(std::function<Form*()> keyboardForm, GamepadOptions options, const std::string& program,
        const HotplugSources& hotplug = {});
    ~GamepadPump() override;

    Gamepads& gamepads() { return m_gamepads; }
    bool polling() const { return m_poll.isActive(); }
    // Called after each pump, for a window that shows the pads as they are.
    void onPumped(std::function<void()> pumped) { m_pumped = std::move(pumped); }
    // Takes in the pads' news now. Qt's loop calls it by itself whenever the
    // hot-plug descriptor or the polling says there may be some.
    void pump();

private:
    Gamepads m_gamepads;
    std::unique_ptr<QSocketNotifier> m_hotplug;
    QTimer m_poll;
    std::function<void()> m_pumped;
};

} // namespace platform
