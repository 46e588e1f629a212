#pragma once

#include <QCoreApplication>
#include <QWidget>

class QLabel;

namespace platform {
class GamepadPump;
}

namespace settingswindow {

// The gamepads connected now, by name, and the controls held on them this
// moment, so that the player can try each button and stick. It follows the
// pads as they come and go; it takes no focus.
class GamepadTester : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(GamepadTester)

public:
    explicit GamepadTester(platform::GamepadPump& pump, QWidget* parent = nullptr);
    ~GamepadTester() override;
    GamepadTester(const GamepadTester&) = delete;
    GamepadTester& operator=(const GamepadTester&) = delete;

    QString padsText() const;
    QString pressedText() const;

private:
    void refresh();

    platform::GamepadPump& m_pump;
    QLabel* m_pads = nullptr;
    QLabel* m_pressed = nullptr;
};

} // namespace settingswindow
