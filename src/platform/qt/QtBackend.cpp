#include "platform/qt/QtBackend.h"

#include "platform/component/Form.h"
#include "platform/component/Timer.h"
#include "platform/music/ModuleMusic.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/FramePacer.h"
#include "platform/qt/GamepadPump.h"
#include "platform/qt/X11Keyboard.h"
#include "platform/qt/X11Presenter.h"
#include "platform/qt/X11SharedMemory.h"
#include "platform/sound/device/SoundDevice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

struct TimerSlot {
    std::unique_ptr<QTimer> qtTimer;
    bool firing = false;
};

FormWindow* windowOf(Form& form) { return static_cast<FormWindow*>(form.backendData); }

// The designed size is the outer size, frame included. A window manager tells
// the frame's size only once it has framed the window; the window is then made
// smaller by that much, once. With no window manager there is no frame.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget& window, QSize outer)
        : QObject(&window)
        , m_window(window)
        , m_outer(outer)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize && event->type() != QEvent::Show)
            return false;
        const QSize frame = m_window.frameGeometry().size() - m_window.size();
        if (frame.width() <= 0 && frame.height() <= 0)
            return false;
        m_window.removeEventFilter(this);
        m_window.resize(m_outer - frame);
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    QSize m_outer;
};

// Centred on the screen rather than on its parent, as the program's boxes
// have always been.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // Sizes the box to its text, before it reaches the screen.
        QMessageBox::showEvent(event);
        const QRect screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())->geometry();
        move(screen.center() - rect().center());
    }
};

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

// A full-screen form's window covers the screen's whole area.
void fillScreen(QWidget& window, QScreen& screen)
{
    const QRect area = screen.geometry();
    window.setScreen(&screen);
    window.setGeometry(area);
    // A hidden widget's geometry reaches its X11 window only as it is shown,
    // after the full-screen request, and the move makes Qt ask the window
    // manager to leave full screen again: one that answers late then maps a
    // framed window where it likes. The window gets its place first.
    if (QWindow* native = window.windowHandle())
        native->setGeometry(area);
}

// The surface goes to the window straight from shared memory where it lives
// there and nothing else draws on the window: native buttons are Qt's to paint.
// Frames between ticks go at the display's vertical blank where the server can.
void presentDirectly(Form& form, FormWindow& window, MotionMode motion)
{
    auto* memory = dynamic_cast<X11SharedMemory*>(form.surface().memory());
    if (!memory)
        return;
    for (const auto& control : form.controls())
        if (dynamic_cast<PushButton*>(control.get()))
            return;
    const Bitmap& surface = form.surface();
    window.presentWith(X11Presenter::create(*memory, static_cast<std::uint32_t>(window.winId()),
        { surface.width(), surface.height() }, form.mapping(), motion != MotionMode::Tick));
}

// The game relies on X11's behaviour (window positions, detectable
// auto-repeat), so it runs as an X11 client wherever an X display is
// reachable, Xwayland included, and natively on Wayland otherwise; should the
// first fail to open, Qt tries the other. A window system chosen by the user
// is kept.
void chooseWindowSystem(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

} // namespace

struct QtBackend::Private {
    std::unique_ptr<QApplication> application;
    std::unordered_map<Timer*, TimerSlot> timers;
    std::unique_ptr<SoundDevice> sound;
    bool music = false;
    KeyBindings keys;
    std::unique_ptr<GamepadPump> gamepads;
    // The form window shown last: a box's parent when no form has the keyboard.
    FormWindow* lastShown = nullptr;
    Scaling scaling = Scaling::None;
    MotionMode motion = MotionMode::Tick;
    std::unique_ptr<FramePacer> pacer;
    // The screen the player named, while there is one of that name.
    QString chosenScreen;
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

QtBackend::QtBackend(int& argc, char** argv, const char* programName, const char* desktopFileName)
    : d(std::make_unique<Private>())
{
    keepOnePixelPerPixel();
    chooseWindowSystem(argc, argv);
    // The X11 class's instance part; the class part is the program's name.
    // Qt reads both when it creates the first window.
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", desktopFileName);
    d->application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(programName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopFileName));
    // Hiding every window (the game on its way back to the title) must not end
    // the program; only the main form's closing does.
    QApplication::setQuitOnLastWindowClosed(false);
    X11Keyboard::start();
    followScreens();
}

QtBackend::~QtBackend() = default;

void QtBackend::enableSound(std::string program, Volume volume)
{
    if (!d->sound)
        d->sound = std::make_unique<SoundDevice>(std::move(program), volume);
}

void QtBackend::playSound(const SoundClip& clip)
{
    if (d->sound)
        d->sound->play(clip);
}

void QtBackend::enableMusic(Volume volume)
{
    if (!d->sound || volume.silent())
        return;
    d->sound->setMusicVolume(volume);
    d->music = true;
}

void QtBackend::playMusic(std::span<const std::uint8_t> bytes, const std::string& name)
{
    if (!d->music)
        return;
    d->sound->playMusic(std::make_unique<ModuleMusic>(bytes, name));
    d->sound->pauseMusic(false);
}

void QtBackend::pauseMusic(bool paused)
{
    if (d->music)
        d->sound->pauseMusic(paused);
}

void QtBackend::fadeOutMusic(std::chrono::milliseconds length)
{
    if (d->music)
        d->sound->fadeOutMusic(length);
}

void QtBackend::setKeyBindings(KeyBindings bindings) { d->keys = std::move(bindings); }

void QtBackend::chooseDisplay(Scaling scaling, const std::string& screenName, const std::string& program)
{
    d->scaling = scaling;
    // On X11 a screen is named after its RandR output, on Wayland after the compositor's output.
    d->chosenScreen = QString::fromStdString(screenName);
    if (screenName.empty() || screen()->name() == d->chosenScreen)
        return;
    QStringList known;
    for (QScreen* screen : QGuiApplication::screens())
        known << screen->name();
    std::cerr << program << ": no screen named '" << screenName << "' (there are: " << known.join(", ").toStdString()
              << "); using the primary screen\n";
}

QScreen* QtBackend::screen() const
{
    if (!d->chosenScreen.isEmpty())
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == d->chosenScreen)
                return screen;
    return QGuiApplication::primaryScreen();
}

void QtBackend::followScreens()
{
    QApplication* application = d->application.get();
    const auto watch = [this, application](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, application, [this] { placeFullScreenForms(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(application, &QGuiApplication::screenAdded, application, [this, watch](QScreen* screen) {
        watch(screen);
        placeFullScreenForms();
    });
    // Qt moves the windows of a screen that went away to the primary one after
    // telling of it, keeping their places: these are corrected after that.
    QObject::connect(application, &QGuiApplication::screenRemoved, application, [this] { placeFullScreenForms(); },
        Qt::QueuedConnection);
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, [this] { placeFullScreenForms(); });
}

void QtBackend::placeFullScreenForms()
{
    QScreen* target = screen();
    if (!target)
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<FormWindow*>(widget);
        if (!window || !window->isVisible() || !window->form().maximized)
            continue;
        fillScreen(*window, *target);
        // The frame's place on the window has moved with the screen's size.
        window->update();
    }
}

void QtBackend::enableGamepads(GamepadOptions options, const std::string& program)
{
    if (d->gamepads)
        return;
    d->gamepads = std::make_unique<GamepadPump>([] {
        auto* window = dynamic_cast<FormWindow*>(QApplication::activeWindow());
        return window ? &window->form() : nullptr;
    }, options, program);
}

bool QtBackend::gamepadsPolling() const { return d->gamepads && d->gamepads->polling(); }

void QtBackend::rumble(Rumble kind)
{
    if (d->gamepads)
        d->gamepads->gamepads().rumble(kind);
}

Size QtBackend::screenSize() const
{
    const QSize size = screen()->geometry().size();
    return { size.width(), size.height() };
}

Scaling QtBackend::scaling() const
{
    return d->scaling;
}

void QtBackend::chooseMotion(MotionMode mode)
{
    d->motion = mode;
}

MotionMode QtBackend::motionMode() const
{
    return d->motion;
}

// At the refresh of the monitor the game is on, as the window system reports it.
void QtBackend::motionStarted(Form& form)
{
    if (!d->pacer)
        d->pacer = std::make_unique<FramePacer>([this] { return screen()->refreshRate(); }, [](Form& shown) {
            const FormWindow* window = windowOf(shown);
            return window ? window->refreshes() : nullptr;
        });
    d->pacer->start(form);
}

std::int64_t QtBackend::clockMicroseconds() const
{
    return FramePacer::now();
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
        window = new FormWindow(form, d->keys);
        form.backendData = window;
        window->createButtons();
        presentDirectly(form, *window, d->motion);
        if (!form.maximized) {
            const Rect& r = form.outerBounds;
            window->move(r.left, r.top);
            window->resize(r.right - r.left, r.bottom - r.top);
            new OuterSizeKeeper(*window, QSize(r.right - r.left, r.bottom - r.top));
        }
    }
    if (form.maximized) {
        fillScreen(*window, *screen());
        window->showFullScreen();
    } else {
        window->show();
    }
    d->lastShown = window;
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
    if (d->pacer)
        d->pacer->forget(form);
    if (d->lastShown == windowOf(form))
        d->lastShown = nullptr;
    delete windowOf(form);
    form.backendData = nullptr;
}

void QtBackend::messageBox(BoxKind kind, const std::string& title, const std::string& text)
{
    // Parented, the box is stacked above the form by any window manager, even
    // a full-screen form that keeps the keyboard.
    QWidget* parent = activeFormWindow();
    ScreenCentredBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, parent);
    if (auto* form = dynamic_cast<FormWindow*>(parent))
        form->boxOpening();
    // A nested event loop: timers go on firing while the box is up.
    box.exec();
    if (parent && parent->isVisible()) {
        parent->raise();
        parent->activateWindow();
    }
}

QWidget* QtBackend::activeFormWindow() const
{
    if (auto* active = dynamic_cast<FormWindow*>(QApplication::activeWindow()))
        return active;
    if (d->lastShown && d->lastShown->isVisible())
        return d->lastShown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<FormWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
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
