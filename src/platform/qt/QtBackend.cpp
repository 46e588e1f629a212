#include "platform/qt/QtBackend.h"

#include "platform/Form.h"
#include "platform/Timer.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/X11Presenter.h"
#include "platform/qt/X11SharedMemory.h"
#include "platform/sdl/SoundDevice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <unordered_map>

namespace platform {

namespace {

struct TimerSlot {
    std::unique_ptr<QTimer> qtTimer;
    bool firing = false;
};

FormWindow* windowOf(Form& form) { return static_cast<FormWindow*>(form.backendData); }

// One surface pixel is one screen pixel, whatever the desktop's scale: the
// variables that would scale every window are dropped, and the screen's DPI
// (X resources, the compositor) no longer turns into a scale. Fonts keep their
// DPI, which sizes only the boxes' texts: the forms' fonts are in pixels.
void keepOnePixelPerPixel()
{
    for (const char* name : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
             "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY" })
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

// The surface goes to the window straight from shared memory where it lives
// there and nothing else draws on the window: native buttons are Qt's to paint.
void presentDirectly(Form& form, FormWindow& window)
{
    auto* memory = dynamic_cast<X11SharedMemory*>(form.surface().memory());
    if (!memory)
        return;
    for (const auto& control : form.controls())
        if (dynamic_cast<PushButton*>(control.get()))
            return;
    const Bitmap& surface = form.surface();
    window.presentWith(X11Presenter::create(*memory, static_cast<std::uint32_t>(window.winId()), { surface.width(), surface.height() }));
}

} // namespace

struct QtBackend::Private {
    std::unique_ptr<QApplication> application;
    std::unordered_map<Timer*, TimerSlot> timers;
    std::unique_ptr<SoundDevice> sound;
    bool quitRequested = false;
    int exitStatus = 0;
};

bool QtBackend::displayNamed()
{
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

QtBackend::QtBackend(int& argc, char** argv)
    : d(std::make_unique<Private>())
{
    keepOnePixelPerPixel();
    d->application = std::make_unique<QApplication>(argc, argv);
    // Hiding every window (the game on its way back to the title) must not end
    // the program; only the main form's closing does.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

void QtBackend::enableSound(std::string program)
{
    if (!d->sound)
        d->sound = std::make_unique<SoundDevice>(std::move(program));
}

void QtBackend::playSound(const SoundClip& clip)
{
    if (d->sound)
        d->sound->play(clip);
}

Size QtBackend::screenSize() const
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return { size.width(), size.height() };
}

std::unique_ptr<PixelMemory> QtBackend::surfaceMemory(Size size)
{
    // Other platforms (Wayland, offscreen) and servers without MIT-SHM keep
    // surfaces in ordinary memory and show them through paint events.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || size.width <= 0 || size.height <= 0)
        return nullptr;
    return X11SharedMemory::create(x11->connection(), static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
}

void QtBackend::timerStarted(Timer& timer)
{
    TimerSlot& slot = d->timers[&timer];
    if (!slot.qtTimer) {
        slot.qtTimer = std::make_unique<QTimer>();
        slot.qtTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(slot.qtTimer.get(), &QTimer::timeout, [&slot, &timer] {
            // A handler that opened a modal box does not get its own timer's
            // events inside that box; the events missed meanwhile are dropped.
            if (slot.firing)
                return;
            slot.firing = true;
            timer.fire();
            slot.firing = false;
        });
    }
    slot.qtTimer->start(timer.interval());
}

void QtBackend::timerStopped(Timer& timer)
{
    auto found = d->timers.find(&timer);
    if (found != d->timers.end() && found->second.qtTimer)
        found->second.qtTimer->stop();
}

void QtBackend::formShown(Form& form)
{
    FormWindow* window = windowOf(form);
    if (!window) {
        window = new FormWindow(form);
        form.backendData = window;
        window->createButtons();
        presentDirectly(form, *window);
        if (!form.maximized) {
            const Rect& r = form.outerBounds;
            window->move(r.left, r.top);
            window->resize(r.right - r.left, r.bottom - r.top);
        }
    }
    if (form.maximized) {
        window->setGeometry(QGuiApplication::primaryScreen()->geometry());
        window->showFullScreen();
    } else {
        window->show();
        // The designed size is the outer size, frame included, where the
        // window system tells us the frame.
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        if (!frame.isEmpty()) {
            const Rect& r = form.outerBounds;
            window->resize(r.right - r.left - frame.width(), r.bottom - r.top - frame.height());
        }
    }
    window->raise();
    window->activateWindow();
    // A form with buttons keeps the focus on its first button.
    if (!window->focusWidget())
        window->setFocus();
}

void QtBackend::formHidden(Form& form)
{
    if (FormWindow* window = windowOf(form))
        window->hide();
}

void QtBackend::surfaceChanged(Form& form, const Rect& area)
{
    if (FormWindow* window = windowOf(form))
        window->surfaceChanged(area);
}

void QtBackend::formDestroyed(Form& form)
{
    delete windowOf(form);
    form.backendData = nullptr;
}

void QtBackend::messageBox(BoxKind kind, const std::string& title, const std::string& text)
{
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok);
    // A nested event loop: timers go on firing while the box is up.
    box.exec();
}

int QtBackend::runLoop()
{
    if (d->quitRequested)
        return d->exitStatus;
    return QApplication::exec();
}

void QtBackend::quit(int exitStatus)
{
    d->quitRequested = true;
    d->exitStatus = exitStatus;
    QCoreApplication::exit(exitStatus);
}

} // namespace platform
