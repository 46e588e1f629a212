#pragma once

#include "platform/Geometry.h"
#include "platform/qt/X11Keyboard.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace platform {

class Control;
class Form;
class X11Presenter;

// The native window of one form: shows the form's surface and passes keys,
// clicks and the window system's close command to the form.
class FormWindow : public QWidget, public RepeatTarget {
public:
    explicit FormWindow(Form& form);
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

    bool takesRepeats() const override;
    void repeatPressed(std::uint32_t keycode, HeldKeyRepeats::KeyDown down) override;

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Control* pictureAt(QPoint point) const;
    static std::uint32_t physicalKey(const QKeyEvent& event);

    // The keys that went down in this window and are not yet released. A key
    // pressed elsewhere (Enter answering a box) is released here unseen.
    std::unordered_set<std::uint32_t> m_keysDown;

    Form& m_form;
    Control* m_pressed = nullptr;
    std::unique_ptr<X11Presenter> m_presenter;
};

} // namespace platform
