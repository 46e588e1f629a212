#pragma once

#include "platform/component/Controls.h"
#include "platform/component/Keys.h"
#include "platform/component/PadScene.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/FrameMapping.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Motion.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class BorderStyle {
    Sizeable, // the window system's usual frame and title-bar buttons
    None,     // no frame: with `maximized`, a full-screen window
};

enum class CursorShape {
    Arrow,
    Cross,
};

// Where the keyboard went when a form lost it.
enum class KeyboardLoss {
    OtherProgram, // another window was activated, the screen locked, the window was minimised
    OwnBox,       // one of the program's own message or error boxes
};

// A top-level window. Its canvas draws on a retained surface the size of the
// screen, which the backend shows at the window's top-left corner. The
// surface is filled with `color` (and the form's pictures drawn on it) each
// time the form is shown; nothing else repaints it.
//
// Forms are created after the Application and belong to it.
class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Window properties, read by the backend when the form is first shown.
    std::string caption;
    BorderStyle borderStyle = BorderStyle::Sizeable;
    bool maximized = false;
    CursorShape cursor = CursorShape::Arrow;
    Pixel color = clBtnFace;
    // Pixel height of the characters of the form's text (its buttons'
    // captions), in the desktop's default sans-serif font.
    int fontHeight = 11;
    // Outer frame on screen (left, top, right, bottom) when not maximized.
    Rect outerBounds { 0, 0, 640, 480 };

    bool visible() const { return m_visible; }
    // From hidden to shown: runs onShow at the error edge, fills the surface,
    // then puts the window on screen. From shown to hidden: hides it.
    void setVisible(bool shown);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Runs onClose at the error edge (also on a hidden form); a closed main
    // form ends the application, any other form is hidden.
    void close();

    // The top-left part of the surface that holds the form's picture. Scaled,
    // the surface is this size and the frame is what fills the screen;
    // unscaled, the surface stays the screen's size. A surface of a new size is white.
    void setFrame(Size frame);
    // Where the frame lies on the screen, and back.
    FrameMapping mapping() const;

    Canvas& canvas() { return m_surface.canvas(); }
    Bitmap& surface() { return m_surface; }
    const Bitmap& surface() const { return m_surface; }

    std::function<void()> onShow;
    std::function<void()> onClose;
    std::function<void(std::uint16_t key, ShiftState shift)> onKeyDown;
    std::function<void(std::uint16_t key, ShiftState shift)> onKeyUp;
    // Runs after the keys held when the keyboard was lost have been released.
    std::function<void(KeyboardLoss where)> onKeyboardLost;
    // What a gamepad's buttons mean here now; asked at each press.
    std::function<PadScene()> padScene = [] { return PadScene::None; };
    // The control that A and Start click in the Menu scene.
    Control* padConfirm = nullptr;

    template<class C, class... Args>
    C& add(Args&&... args)
    {
        auto control = std::make_unique<C>(std::forward<Args>(args)...);
        C& result = *control;
        m_controls.push_back(std::move(control));
        return result;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

    // Called by the backend; each runs its handler at the error edge.
    void keyDown(std::uint16_t key, ShiftState shift);
    void keyUp(std::uint16_t key, ShiftState shift);
    // The window no longer gets the keyboard while shown: the releases of the
    // keys held now go elsewhere, so each is released here as if let go, then
    // onKeyboardLost runs.
    void keyboardLost(KeyboardLoss where);
    // The releases alone, for a backend that learns of the loss in two steps.
    void releaseKeys();

    // At a refresh of the display, at `now` on the backend's clock: shows the
    // frame in motion where its pictures are now, if they moved since it was
    // last shown. Returns whether it showed one; false means the motion has
    // settled until the next frame.
    bool showMotion(std::int64_t now);

    // The keys down in this form, each with the shift state of its last key-down.
    const std::map<std::uint16_t, ShiftState>& keysHeld() const { return m_held; }

    // Opaque per-form data of the backend (its native window).
    void* backendData = nullptr;

private:
    void paintBackground();
    // A frame presented by a handler, in a mode other than Tick.
    bool takeFrame(const DrawList& frame, const ClipRect& area);
    void composeMotion(double phase, bool shown);
    void holdNewestFrame();

    bool m_visible = false;
    Size m_frame;
    Bitmap m_surface;
    std::map<std::uint16_t, ShiftState> m_held;
    std::vector<std::unique_ptr<Control>> m_controls;
    // Made in a mode other than Tick.
    std::unique_ptr<Motion> m_motion;
    // While the motion draws on the surface, which is no interruption.
    bool m_composing = false;
    // Where the surface holds a frame not yet shown.
    std::optional<Rect> m_unshown;
};

} // namespace platform
