#include "platform/component/Form.h"

#include "platform/component/Application.h"

#include <algorithm>
#include <utility>

namespace platform {

Form::Form()
{
    Backend& backend = Application::current().backend();
    const Size screen = backend.screenSize();
    m_surface.setSize(screen.width, screen.height, backend.surfaceMemory(screen));
    canvas().changed = [this](const Rect& area) {
        Rect shown = area;
        // Drawn over by something else, the window shows that, on the newest
        // frame whole, until the next frame.
        if (m_motion && !m_composing) {
            m_motion->interrupt();
            if (m_unshown)
                shown = { std::min(area.left, m_unshown->left), std::min(area.top, m_unshown->top),
                    std::max(area.right, m_unshown->right), std::max(area.bottom, m_unshown->bottom) };
            m_unshown.reset();
        }
        if (m_visible)
            Application::current().backend().surfaceChanged(*this, shown);
    };
    if (backend.motionMode() != MotionMode::Tick) {
        m_motion = std::make_unique<Motion>(backend.motionMode());
        canvas().takeFrame = [this](const DrawList& frame, const ClipRect& area) { return takeFrame(frame, area); };
        canvas().beforeDrawing = [this] { holdNewestFrame(); };
    }
}

// The frame is only recorded: the refreshes compose it, each at its phase.
bool Form::takeFrame(const DrawList& frame, const ClipRect& area)
{
    Backend& backend = Application::current().backend();
    m_motion->newFrame(frame, area, backend.clockMicroseconds());
    m_unshown.reset();
    if (m_visible)
        backend.motionStarted(*this);
    return true;
}

// Whatever draws over the frame draws over the frame itself, as in Tick.
// Shown now, the pictures would jump away from where the last refresh put
// them: the drawing's report shows it.
void Form::holdNewestFrame()
{
    if (!m_composing && m_motion->newestPending())
        composeMotion(0.0, false);
}

void Form::composeMotion(double phase, bool shown)
{
    const ClipRect written = m_motion->compose(m_surface, phase);
    m_unshown.reset();
    if (written.empty())
        return;
    if (!shown) {
        m_unshown = written.toRect();
        return;
    }
    m_composing = true;
    struct Done {
        bool& composing;
        ~Done() { composing = false; }
    } done { m_composing };
    canvas().notifyChanged(written.toRect());
}

bool Form::showMotion(std::int64_t now)
{
    if (!m_motion || !m_visible || !m_motion->moving(now))
        return false;
    composeMotion(m_motion->phase(now), true);
    return true;
}

void Form::setFrame(Size frame)
{
    Backend& backend = Application::current().backend();
    m_frame = frame;
    const Size size = surfaceSize(backend.scaling(), frame, backend.screenSize());
    if (size != Size { m_surface.width(), m_surface.height() })
        m_surface.setSize(size.width, size.height, backend.surfaceMemory(size));
}

FrameMapping Form::mapping() const
{
    const Backend& backend = Application::current().backend();
    return FrameMapping(backend.scaling(), m_frame, backend.screenSize());
}

Form::~Form()
{
    if (Application::exists())
        Application::current().backend().formDestroyed(*this);
}

void Form::setVisible(bool shown)
{
    if (shown == m_visible)
        return;
    Application& application = Application::current();
    m_visible = shown;
    if (!shown) {
        application.backend().formHidden(*this);
        return;
    }
    application.deliver([this] {
        if (onShow)
            onShow();
    });
    // onShow may have hidden the form again; then it stays off the screen.
    if (!m_visible)
        return;
    paintBackground();
    application.backend().formShown(*this);
}

void Form::close()
{
    Application& application = Application::current();
    application.deliver([this] {
        if (onClose)
            onClose();
    });
    if (application.mainForm() == this)
        application.terminate();
    hide();
}

void Form::keyDown(std::uint16_t key, ShiftState shift)
{
    m_held[key] = shift;
    Application::current().deliver([&] {
        if (onKeyDown)
            onKeyDown(key, shift);
    });
}

void Form::keyUp(std::uint16_t key, ShiftState shift)
{
    m_held.erase(key);
    Application::current().deliver([&] {
        if (onKeyUp)
            onKeyUp(key, shift);
    });
}

void Form::keyboardLost(KeyboardLoss where)
{
    releaseKeys();
    Application::current().deliver([&] {
        if (onKeyboardLost)
            onKeyboardLost(where);
    });
}

void Form::releaseKeys()
{
    // Each key is let go once, whatever the handlers press meanwhile.
    for (const auto& [key, shift] : std::exchange(m_held, {}))
        keyUp(key, shift);
}

void Form::paintBackground()
{
    // The whole surface goes on screen with formShown, so the painting itself reports no changes.
    if (m_motion)
        m_motion->interrupt();
    m_unshown.reset();
    auto changed = std::exchange(canvas().changed, nullptr);
    canvas().fillRect({ 0, 0, m_surface.width(), m_surface.height() }, color);
    for (const auto& control : m_controls) {
        if (const auto* picture = dynamic_cast<const PictureBox*>(control.get())) {
            const Bitmap& bitmap = picture->picture();
            canvas().copyRect(picture->bounds(), bitmap.canvas(), { 0, 0, bitmap.width(), bitmap.height() });
        }
    }
    canvas().changed = std::move(changed);
}

} // namespace platform
