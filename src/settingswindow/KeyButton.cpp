#include "settingswindow/KeyButton.h"

#include "settings/KeyNames.h"

#include <QKeyEvent>

#include <xkbcommon/xkbcommon.h>

namespace settingswindow {

namespace {

// The X11 name of the key pressed: Qt's X11 and Wayland back ends hand over
// the key's symbol. Shift makes no other key, so "P" is named "p".
std::string keyNameOf(const QKeyEvent& event)
{
    const auto symbol = xkb_keysym_to_lower(static_cast<xkb_keysym_t>(event.nativeVirtualKey()));
    char name[64];
    if (symbol == XKB_KEY_NoSymbol || xkb_keysym_get_name(symbol, name, sizeof name) <= 0)
        return {};
    return name;
}

} // namespace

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
        setText(QStringLiteral("Press a key..."));
    });
}

void KeyButton::setKeys(std::vector<std::string> keys)
{
    m_keys = std::move(keys);
    stopWaiting();
}

void KeyButton::stopWaiting()
{
    m_waiting = false;
    setDown(false);
    setText(QString::fromStdString(settings::joinKeyNames(m_keys)));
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
        const std::string name = keyNameOf(key);
        if (!name.empty()) {
            setKeys({ name });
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
