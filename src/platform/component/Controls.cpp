/*
 * Builds the controls and runs click handlers through Application::deliver, so an exception from
 * onClick ends in the error box and does not reach the backend that called click().
 */
#include "platform/component/Controls.h"

#include "platform/component/Application.h"

#include <utility>

namespace platform {

Control::Control(Rect bounds)
    : m_bounds(bounds)
{
}

Control::~Control() = default;

void Control::click()
{
    Application::current().deliver([this] {
        // Calling an empty std::function throws, which would show an error box for a control
        // without a handler.
        if (onClick)
            onClick();
    });
}

// A null picture is replaced by an empty Bitmap, so picture() can dereference the pointer
// unchecked.
PictureBox::PictureBox(Rect bounds, std::unique_ptr<Bitmap> picture)
    : Control(bounds)
    , m_picture(picture ? std::move(picture) : std::make_unique<Bitmap>())
{
}

PushButton::PushButton(Rect bounds, std::string caption, int tabOrder)
    : Control(bounds)
    , m_caption(std::move(caption))
    , m_tabOrder(tabOrder)
{
}

} // namespace platform
