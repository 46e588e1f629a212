#pragma once

#include "settings/KeyNames.h"

#include <QCoreApplication>
#include <QPushButton>

#include <functional>

namespace settingswindow {

// Shows an action's keys by the names people know; pressed, it takes the next
// key the player presses, whatever it is (Tab, Escape and Enter included), as
// the action's one key: the key itself, the same in every layout.
class KeyButton : public QPushButton {
    Q_DECLARE_TR_FUNCTIONS(KeyButton)

public:
    using Changed = std::function<void()>;

    KeyButton(QWidget* parent, Changed changed);

    const settings::KeyList& keys() const { return m_keys; }
    void setKeys(settings::KeyList keys);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void stopWaiting();

    settings::KeyList m_keys;
    Changed m_changed;
    bool m_waiting = false;
};

} // namespace settingswindow
