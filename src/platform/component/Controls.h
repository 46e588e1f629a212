#pragma once

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A child control of a form, at a fixed place in the form's client area.
class Control {
public:
    explicit Control(Rect bounds);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Rect& bounds() const { return m_bounds; }

    std::function<void()> onClick;

    // Called by the backend when the control is clicked: runs onClick at the error edge.
    void click();

private:
    Rect m_bounds;
};

// A picture drawn on the form's surface each time the form is shown, scaled
// to the control's rectangle (unscaled when the sizes match).
class PictureBox : public Control {
public:
    PictureBox(Rect bounds, std::unique_ptr<Bitmap> picture);
    const Bitmap& picture() const { return *m_picture; }

private:
    std::unique_ptr<Bitmap> m_picture;
};

// A push button; the backend draws it natively with its caption.
class PushButton : public Control {
public:
    PushButton(Rect bounds, std::string caption, int tabOrder);
    const std::string& caption() const { return m_caption; }
    int tabOrder() const { return m_tabOrder; }

private:
    std::string m_caption;
    int m_tabOrder;
};

} // namespace platform
