#pragma once

#include <QWidget>

namespace platform {

class Control;
class Form;

// The native window of one form: shows the form's surface and passes keys,
// clicks and the window system's close command to the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);

    // Creates the form's push buttons as native buttons.
    void createButtons();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Control* pictureAt(QPoint point) const;

    Form& m_form;
    Control* m_pressed = nullptr;
};

} // namespace platform
