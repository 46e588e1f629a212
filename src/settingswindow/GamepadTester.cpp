/*
 * Shows the state of the gamepads in two labels, one for the pads' names and one for the controls
 * held. The pump drives it: after each pump the callback runs refresh(), which rebuilds both texts
 * from the pump's current state. The widget holds only a reference to the pump and uses it even in
 * its destructor, so the pump must outlive it.
 */
#include "settingswindow/GamepadTester.h"

#include "platform/qt/GamepadPump.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace settingswindow {

namespace {

using platform::PadControl;

// The switch has no default, so a control without a case falls through to an empty name. A new
// PadControl needs its case here to be shown properly.
QString nameOf(PadControl control)
{
    switch (control) {
    case PadControl::DpadLeft:
        return GamepadTester::tr("D-pad left");
    case PadControl::DpadUp:
        return GamepadTester::tr("D-pad up");
    case PadControl::DpadRight:
        return GamepadTester::tr("D-pad right");
    case PadControl::DpadDown:
        return GamepadTester::tr("D-pad down");
    case PadControl::StickLeft:
        return GamepadTester::tr("left stick left");
    case PadControl::StickUp:
        return GamepadTester::tr("left stick up");
    case PadControl::StickRight:
        return GamepadTester::tr("left stick right");
    case PadControl::StickDown:
        return GamepadTester::tr("left stick down");
    case PadControl::A:
        return GamepadTester::tr("A");
    case PadControl::B:
        return GamepadTester::tr("B");
    case PadControl::RightTrigger:
        return GamepadTester::tr("right trigger");
    case PadControl::LeftTrigger:
        return GamepadTester::tr("left trigger");
    case PadControl::Start:
        return GamepadTester::tr("Start");
    case PadControl::Back:
        return GamepadTester::tr("Back");
    }
    return {};
}

} // namespace

GamepadTester::GamepadTester(platform::GamepadPump& pump, QWidget* parent)
    : QWidget(parent)
    , m_pump(pump)
{
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: adding the labels to the layout hands them to this widget, which then
    // deletes them.
    m_pads = new QLabel;
    m_pressed = new QLabel;
    lines->addWidget(m_pads);
    lines->addWidget(m_pressed);
    // Fills the labels at once, so that they are right before the first pump.
    refresh();
    m_pump.onPumped([this] { refresh(); });
}

// The callback holds `this`, so it is replaced by an empty one; otherwise the next pump would call
// into a destroyed widget.
GamepadTester::~GamepadTester() { m_pump.onPumped({}); }

QString GamepadTester::padsText() const { return m_pads->text(); }
QString GamepadTester::pressedText() const { return m_pressed->text(); }

void GamepadTester::refresh()
{
    const platform::Gamepads& gamepads = m_pump.gamepads();
    QStringList pads;
    for (const std::string& name : gamepads.names())
        pads << QString::fromStdString(name);
    QStringList pressed;
    for (PadControl control : gamepads.held())
        pressed << nameOf(control);
    // The pads are polled every few milliseconds: the labels change only when the text does.
    const QString padsText = pads.empty() ? tr("No gamepad connected") : pads.join(QLatin1Char('\n'));
    // Stays empty only when no pad is connected and nothing is held; a connected but idle pad gets
    // the hint instead.
    QString pressedText;
    if (!pressed.empty())
        pressedText = tr("Pressed: %1").arg(pressed.join(QStringLiteral(", ")));
    else if (!pads.empty())
        pressedText = tr("Press a button or move the stick to try it.");
    if (m_pads->text() != padsText)
        m_pads->setText(padsText);
    if (m_pressed->text() != pressedText)
        m_pressed->setText(pressedText);
    // Without a pad the second line is hidden, leaving just the "No gamepad connected" text.
    m_pressed->setVisible(!pads.empty());
}

} // namespace settingswindow
