#include "platform/component/Form.h"

#include "platform/component/Application.h"

#include <utility>

namespace platform {

Form::Form()
{
    Backend& backend = Application::current().backend();
    const Size screen = backend.screenSize();
    m_surface.setSize(screen.width, screen.height, backend.surfaceMemory(screen));
    canvas().changed = [this](const Rect& area) {
        if (m_visible)
            Application::current().backend().surfaceChanged(*this, area);
    };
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
