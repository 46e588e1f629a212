#include "settingswindow/KeyButton.h"

#include "platform/qt/KeyNameOfEvent.h"
#include "settingswindow/KeyLabel.h"

#include <QKeyEvent>

namespace settingswindow {

KeyButton::KeyButton(QWidget* parent, Changed changed)
    : QPushButton(parent)
    , m_changed(std::move(changed))
{
    // Enter saves the dialog wherever the focus is.
    setAutoDefault(false);
    // On the press: a mnemonic clicks only after a moment, and a key pressed
    // in between would be lost.
    connect(this, &QPushButton::pressed, this, [this] {
        m_waiting = true;
        setText(tr("Press a key..."));
    });
}

void KeyButton::setKeys(settings::KeyList keys)
{
    m_keys = std::move(keys);
    stopWaiting();
}

void KeyButton::stopWaiting()
{
    m_waiting = false;
    setDown(false);
    setText(keyLabels(m_keys));
}

bool KeyButton::event(QEvent* event)
{
    if (!m_waiting)
        return QPushButton::event(event);
    // Tab and the dialog's own keys would be taken before keyPressEvent sees them.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.isAutoRepeat())
            return true;
        if (const auto name = platform::keyNameOfEvent(key)) {
            setKeys({ *name });
            m_changed();
        }
        return true;
    }
    if (event->type() == QEvent::KeyRelease)
        return true;
    return QPushButton::event(event);
}

void KeyButton::focusOutEvent(QFocusEvent* event)
{
    if (m_waiting)
        stopWaiting();
    QPushButton::focusOutEvent(event);
}

} // namespace settingswindow
