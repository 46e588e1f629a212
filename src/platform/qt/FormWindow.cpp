#include "platform/qt/FormWindow.h"

#include "platform/component/Form.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/X11Keyboard.h"
#include "platform/qt/X11Presenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace platform {

FormWindow::FormWindow(Form& form, const KeyBindings& bindings)
    : m_form(form)
    , m_bindings(bindings)
{
    const QString caption = QString::fromStdString(form.caption);
    // A form without a title bar never shows its caption, but the desktop's
    // task switcher would: it shows the program's name there instead.
    if (form.borderStyle == BorderStyle::None) {
        setWindowFlag(Qt::FramelessWindowHint);
        setWindowTitle(QCoreApplication::applicationName());
    } else {
        setWindowTitle(caption);
    }
    // Tells the program's windows apart where they share a title.
    setWindowRole(caption);
    if (form.cursor == CursorShape::Cross)
        setCursor(Qt::CrossCursor);
    // Every pixel comes from the surface; Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    QFont text = font();
    text.setPixelSize(form.fontHeight);
    setFont(text);
}

FormWindow::~FormWindow() = default;

void FormWindow::createButtons()
{
    std::vector<PushButton*> buttons;
    for (const auto& control : m_form.controls())
        if (auto* button = dynamic_cast<PushButton*>(control.get()))
            buttons.push_back(button);
    std::stable_sort(buttons.begin(), buttons.end(),
        [](const PushButton* a, const PushButton* b) { return a->tabOrder() < b->tabOrder(); });

    QWidget* previous = nullptr;
    for (PushButton* button : buttons) {
        auto* native = new QPushButton(QString::fromStdString(button->caption()), this);
        const Rect& r = button->bounds();
        native->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // Enter presses the focused button as Space does.
        native->setAutoDefault(true);
        connect(native, &QPushButton::clicked, native, [button] { button->click(); });
        if (previous)
            setTabOrder(previous, native);
        else
            native->setFocus();
        previous = native;
    }
}

void FormWindow::presentWith(std::unique_ptr<X11Presenter> presenter)
{
    m_presenter = std::move(presenter);
    // Qt then sends exposures straight to paintEvent and paints nothing itself.
    setAttribute(Qt::WA_PaintOnScreen, m_presenter != nullptr);
    setAttribute(Qt::WA_NoSystemBackground, m_presenter != nullptr);
}

void FormWindow::surfaceChanged(const Rect& area)
{
    const FrameMapping mapping = m_form.mapping();
    if (m_presenter) {
        m_presenter->put(area, mapping);
        m_presenter->flush();
    } else {
        const Rect shown = mapping.identity() ? area : mapping.toScreen(area);
        update(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
    }
}

DisplayRefreshes* FormWindow::refreshes() const
{
    return m_presenter ? m_presenter->refreshes() : nullptr;
}

QPaintEngine* FormWindow::paintEngine() const
{
    return m_presenter ? nullptr : QWidget::paintEngine();
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    const FrameMapping mapping = m_form.mapping();
    if (m_presenter) {
        for (const QRect& r : event->region())
            m_presenter->expose({ r.left(), r.top(), r.right() + 1, r.bottom() + 1 }, mapping, m_form.color);
        m_presenter->flush();
        return;
    }

    const Bitmap& surface = m_form.surface();
    const QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
        surface.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);

    QPainter painter(this);
    const QRect area = event->rect();
    if (!mapping.identity()) {
        paintScaled(painter, area, image, mapping);
        return;
    }
    const QRect shown = area & image.rect();
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), image, shown);
    // A window larger than the screen the surface was made for shows the form's colour.
    const QRegion rest = QRegion(area).subtracted(QRegion(image.rect()));
    for (const QRect& r : rest)
        painter.fillRect(r, QColor::fromRgb(m_form.color));
}

// Where no X server scales (Wayland), Qt's painter does, into the window's
// buffer at one buffer pixel per screen pixel.
void FormWindow::paintScaled(QPainter& painter, const QRect& area, const QImage& image, const FrameMapping& mapping)
{
    const Rect t = mapping.target();
    const QRect target(t.left, t.top, t.right - t.left, t.bottom - t.top);
    painter.setClipRect(area);
    for (const QRect& band : QRegion(area).subtracted(QRegion(target)))
        painter.fillRect(band, Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, mapping.smooth());
    const Size frame = mapping.frame();
    painter.drawImage(target, image, QRect(0, 0, frame.width, frame.height));
}

// Keys by their identity in the X server's keymap where there is one, else as
// the window system and Qt name them.
std::optional<std::uint16_t> FormWindow::virtualKeyOf(const QKeyEvent& event) const
{
    X11Keyboard* x11 = X11Keyboard::instance();
    if (x11 && event.nativeScanCode() != 0 && x11->hasKeymap())
        return x11->virtualKey(event.nativeScanCode(), event.nativeModifiers(), m_bindings);
    return virtualKeyFor(event.key(), event.nativeVirtualKey(), m_bindings);
}

// Where the X server tells the keys, they reach the form through the X11
// keyboard, in the server's order: a held key's auto-repeat presses are
// further key-downs, as the game expects.
void FormWindow::keyPressEvent(QKeyEvent* event)
{
    const auto key = virtualKeyOf(*event);
    const auto down = key ? std::optional(HeldKeyRepeats::KeyDown { *key, shiftStateFor(event->modifiers().toInt()) })
                          : std::nullopt;
    X11Keyboard* x11 = X11Keyboard::instance();
    if (x11 && event->nativeScanCode() != 0)
        x11->pressArrived(this, event->nativeScanCode(), event->nativeModifiers(),
            static_cast<std::uint32_t>(event->timestamp()), down);
    else if (down)
        keyPressed(physicalKey(*event), *down);
    if (!down)
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event)
{
    const auto key = virtualKeyOf(*event);
    const auto up = key ? std::optional(HeldKeyRepeats::KeyDown { *key, shiftStateFor(event->modifiers().toInt()) })
                        : std::nullopt;
    X11Keyboard* x11 = X11Keyboard::instance();
    // On X11 Qt's own auto-repeat flag on a release is a guess that fails
    // under load; elsewhere Qt makes the repeats itself and knows them.
    if (x11 && event->nativeScanCode() != 0)
        x11->releaseArrived(this, event->nativeScanCode(), static_cast<std::uint32_t>(event->timestamp()), up);
    else if (up && !event->isAutoRepeat())
        keyReleased(physicalKey(*event), *up);
    if (!up)
        QWidget::keyReleaseEvent(event);
}

bool FormWindow::takesRepeats() const
{
    return isVisible() && isActiveWindow() && hasFocus() && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget();
}

void FormWindow::keyPressed(std::uint32_t keycode, HeldKeyRepeats::KeyDown down)
{
    m_keysDown.insert(keycode);
    m_form.keyDown(down.key, down.shift);
}

void FormWindow::keyReleased(std::uint32_t keycode, HeldKeyRepeats::KeyDown up)
{
    // Only a key that went down here comes up here: the Enter that closed a
    // box must not also act on the window below it.
    if (m_keysDown.erase(keycode) != 0)
        m_form.keyUp(up.key, up.shift);
}

// The server moved the keyboard away. Qt tells of the window's deactivation
// a while later, and not at all when it comes back at once (a global
// shortcut's grab); the keys held are let go at once all the same.
void FormWindow::keyboardLeft()
{
    if (!m_form.visible())
        return;
    m_keysDown.clear();
    m_form.releaseKeys();
}

// What the server sent before a focus change reaches the form before it.
void FormWindow::settleKeys()
{
    if (X11Keyboard* x11 = X11Keyboard::instance())
        x11->settle();
}

void FormWindow::hideEvent(QHideEvent* event)
{
    keyboardGone();
    QWidget::hideEvent(event);
}

void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            m_lentToBox = false;
        else
            keyboardGone();
    }
    QWidget::changeEvent(event);
}

void FormWindow::boxOpening()
{
    if (!isActiveWindow() || m_lentToBox)
        return;
    settleKeys();
    m_lentToBox = true;
    m_keysDown.clear();
    if (m_form.visible())
        m_form.keyboardLost(KeyboardLoss::OwnBox);
}

// The releases of keys held now go to another window. A form the program
// hid itself keeps what it holds: the game goes on behind the title as before.
void FormWindow::keyboardGone()
{
    settleKeys();
    m_keysDown.clear();
    if (!m_form.visible() || m_lentToBox)
        return;
    // Qt names the window that took the keyboard before telling this one;
    // none of ours means another program's.
    const bool ours = QApplication::activeWindow() != nullptr && QApplication::activeWindow() != this;
    m_form.keyboardLost(ours ? KeyboardLoss::OwnBox : KeyboardLoss::OtherProgram);
}

// The key itself, whatever it writes: the server's key code where there is
// one, else Qt's name for it, apart from every key code.
std::uint32_t FormWindow::physicalKey(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return 0x80000000u | static_cast<std::uint32_t>(event.key());
}

Control* FormWindow::pictureAt(QPoint point) const
{
    if (const FrameMapping mapping = m_form.mapping(); !mapping.identity()) {
        // Nothing lies on the bands around a scaled frame.
        const auto inFrame = mapping.toFrame({ point.x(), point.y() });
        if (!inFrame)
            return nullptr;
        point = QPoint(inFrame->x, inFrame->y);
    }
    const auto& controls = m_form.controls();
    // Later controls lie on top of earlier ones.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control* control = it->get();
        if (!dynamic_cast<PictureBox*>(control))
            continue;
        const Rect& r = control->bounds();
        if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top && point.y() < r.bottom)
            return control;
    }
    return nullptr;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = pictureAt(event->position().toPoint());
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Control* pressed = std::exchange(m_pressed, nullptr);
    // A click is a press and a release on the same picture.
    if (pressed && pressed == pictureAt(event->position().toPoint()))
        pressed->click();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides what closing means: the main form ends the program,
    // any other form is only hidden.
    event->ignore();
    m_form.close();
}

} // namespace platform
