#pragma once

#include "platform/drawing/FrameMapping.h"
#include "platform/drawing/Geometry.h"
#include "platform/keys/KeyBindings.h"
#include "platform/qt/X11Keyboard.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>

class QImage;
class QPainter;

namespace platform {

class Control;
class DisplayRefreshes;
class Form;
class X11Presenter;

// The native window of one form: shows the form's surface and passes keys,
// clicks and the window system's close command to the form.
class FormWindow : public QWidget, public KeyWindow {
public:
    // Keys reach the form as `bindings` say, which outlive the window.
    FormWindow(Form& form, const KeyBindings& bindings);
    ~FormWindow() override;

    Form& form() const { return m_form; }

    // Creates the form's push buttons as native buttons.
    void createButtons();

    // From now on the window shows the surface straight from shared memory,
    // with no paint events of its own and nothing in Qt's backing store.
    void presentWith(std::unique_ptr<X11Presenter> presenter);
    // Shows a changed part of the surface: at once through the presenter,
    // otherwise with a paint event.
    void surfaceChanged(const Rect& area);
    // The refreshes the presenter shows frames at, where the server tells of them.
    DisplayRefreshes* refreshes() const;

    // One of the program's boxes is about to take the keyboard.
    void boxOpening();

    bool takesRepeats() const override;
    void keyPressed(std::uint32_t keycode, HeldKeyRepeats::KeyDown down) override;
    void keyReleased(std::uint32_t keycode, HeldKeyRepeats::KeyDown up) override;
    void keyboardLeft() override;

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Control* pictureAt(QPoint point) const;
    static void paintScaled(QPainter& painter, const QRect& area, const QImage& image, const FrameMapping& mapping);
    static std::uint32_t physicalKey(const QKeyEvent& event);
    std::optional<std::uint16_t> virtualKeyOf(const QKeyEvent& event) const;
    void keyboardGone();
    void settleKeys();

    // The keys that went down in this window and are not yet released. A key
    // pressed elsewhere (Enter answering a box) is released here unseen.
    std::unordered_set<std::uint32_t> m_keysDown;
    // The keyboard went to one of the program's boxes and has not come back yet.
    bool m_lentToBox = false;

    Form& m_form;
    const KeyBindings& m_bindings;
    Control* m_pressed = nullptr;
    std::unique_ptr<X11Presenter> m_presenter;
};

} // namespace platform
