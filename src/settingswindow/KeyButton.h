#pragma once

#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace settingswindow {

// Shows an action's keys; pressed, it takes the next key the player presses,
// whatever it is (Tab, Escape and Enter included), as the action's one key.
class KeyButton : public QPushButton {
public:
    using Changed = std::function<void()>;

    KeyButton(QWidget* parent, Changed changed);

    const std::vector<std::string>& keys() const { return m_keys; }
    void setKeys(std::vector<std::string> keys);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void stopWaiting();

    std::vector<std::string> m_keys;
    Changed m_changed;
    bool m_waiting = false;
};

} // namespace settingswindow
