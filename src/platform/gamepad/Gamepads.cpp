#include "platform/gamepad/Gamepads.h"

#include "platform/folders/UserFolders.h"
#include "platform/gamepad/HeldControls.h"
#include "platform/gamepad/HotplugWatch.h"
#include "platform/gamepad/PadKeys.h"
#include "platform/gamepad/RumblePattern.h"
#include "platform/gamepad/StickAxis.h"
#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace platform {

namespace {

struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    StickAxis stickX;
    StickAxis stickY;
    StickAxis leftTrigger;
    StickAxis rightTrigger;
};

std::optional<PadControl> controlOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadControl::B;
    case SDL_CONTROLLER_BUTTON_START:
        return PadControl::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadControl::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadControl::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadControl::DpadDown;
    default:
        return std::nullopt;
    }
}

// The pad whose control the event moves; -1, which is none, for the others.
SDL_JoystickID controlsPad(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return event.cbutton.which;
    case SDL_CONTROLLERAXISMOTION:
        return event.caxis.which;
    default:
        return -1;
    }
}

// The player's own mappings beside the settings file.
std::filesystem::path userMappings()
{
    const auto folder = configHome();
    return folder ? *folder / "vantor" / "gamecontrollerdb.txt" : std::filesystem::path();
}

} // namespace

struct Gamepads::Private {
    Private(const GamepadOptions& options, const HotplugSources& hotplug)
        : options(options)
        , watch(hotplug)
    {
    }

    std::function<Form*()> keyboardForm;
    GamepadOptions options;
    // Started: where SDL's game controllers cannot start, no pad ever acts.
    std::optional<SdlSubsystem> sdl;
    bool pumping = false;
    // Devices came or went while a handler was running.
    bool newsWaiting = false;
    HotplugWatch watch;
    std::vector<Pad> pads;
    PadKeys keys;
    HeldControls held;

    Pad* find(SDL_JoystickID id)
    {
        auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
        return found == pads.end() ? nullptr : &*found;
    }

    void open(int deviceIndex)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (id < 0 || find(id))
            return;
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
            pads.push_back({ controller, id, {}, {}, {}, {} });
    }

    void close(SDL_JoystickID id)
    {
        auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
        if (found == pads.end())
            return;
        SDL_GameControllerClose(found->controller);
        pads.erase(found);
        keys.releaseAll(id);
        held.releaseAll(id);
    }

    void button(SDL_JoystickID id, Uint8 button, bool down)
    {
        const auto control = controlOf(button);
        if (!control || !find(id))
            return;
        if (down) {
            held.press(id, *control);
            keys.press(id, *control, keyboardForm());
        } else {
            held.release(id, *control);
            keys.release(id, *control);
        }
    }

    // The axis now points to a new side: what the old side held is let go first.
    void side(SDL_JoystickID id, StickAxis::Side from, StickAxis::Side to, std::optional<PadControl> negative,
        PadControl positive)
    {
        const auto controlAt = [&](StickAxis::Side side) {
            return side == StickAxis::Positive ? std::optional(positive) : side == StickAxis::Negative ? negative : std::nullopt;
        };
        if (from == to)
            return;
        if (auto old = controlAt(from)) {
            held.release(id, *old);
            keys.release(id, *old);
        }
        if (auto now = controlAt(to)) {
            held.press(id, *now);
            keys.press(id, *now, keyboardForm());
        }
    }

    void axis(SDL_JoystickID id, Uint8 axis, int position)
    {
        Pad* pad = find(id);
        if (!pad)
            return;
        const auto move = [&](StickAxis& stick, std::optional<PadControl> negative, PadControl positive) {
            const StickAxis::Side from = stick.side();
            side(id, from, stick.move(position), negative, positive);
        };
        switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            move(pad->stickX, PadControl::StickLeft, PadControl::StickRight);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            move(pad->stickY, PadControl::StickUp, PadControl::StickDown);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            move(pad->leftTrigger, std::nullopt, PadControl::LeftTrigger);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            move(pad->rightTrigger, std::nullopt, PadControl::RightTrigger);
            break;
        default:
            break;
        }
    }

    void handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
        }
    }
};

Gamepads::Gamepads(std::function<Form*()> keyboardForm, GamepadOptions options, const std::string& program,
    const HotplugSources& hotplug)
    : d(std::make_unique<Private>(options, hotplug))
{
    d->keyboardForm = std::move(keyboardForm);
    // SDL would otherwise take over SIGINT and SIGTERM from the program.
    d->sdl.emplace(SDL_INIT_GAMECONTROLLER, std::initializer_list<SdlSubsystem::Hint> { { SDL_HINT_NO_SIGNAL_HANDLERS, "1" } });
    if (!d->sdl->started()) {
        std::fprintf(stderr, "%s: no gamepads: %s\n", program.c_str(), d->sdl->error().c_str());
        d->sdl.reset();
        return;
    }
    const std::filesystem::path mappings = userMappings();
    std::error_code error;
    if (!mappings.empty() && std::filesystem::is_regular_file(mappings, error)
        && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
        std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), mappings.c_str(), SDL_GetError());
    pump();
}

Gamepads::~Gamepads()
{
    if (!d->sdl)
        return;
    // The forms may be gone already: nothing is delivered any more.
    d->keys.forget();
    for (const Pad& pad : d->pads)
        SDL_GameControllerClose(pad.controller);
}

int Gamepads::hotplugFd() const { return d->sdl ? d->watch.fd() : -1; }

void Gamepads::pump()
{
    if (!d->sdl)
        return;
    // A handler that a pad's event started may open a modal box, whose loop
    // pumps again: the pads' further events wait until the handler is done,
    // but the descriptor is read, or it would wake that loop without end.
    if (d->pumping) {
        d->newsWaiting = d->watch.drain() || d->newsWaiting;
        return;
    }
    d->pumping = true;
    struct Done {
        bool& pumping;
        ~Done() { pumping = false; }
    } done { d->pumping };
    do {
        d->newsWaiting = false;
        d->watch.drain();
        takeIn();
    } while (d->newsWaiting);
}

void Gamepads::takeIn()
{
    SDL_PumpEvents();
    // Everything is taken, the joystick events under the controller ones included,
    // so that nothing piles up in SDL's queue.
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        events.push_back(event);
    // SDL lets go of a vanished pad's controls just before it tells that the
    // pad is gone. Those releases are no player's: they must not click, pause
    // or go on, so the pad's news ends with its removal alone.
    std::vector<SDL_JoystickID> gone;
    for (const SDL_Event& e : events)
        if (e.type == SDL_CONTROLLERDEVICEREMOVED)
            gone.push_back(e.cdevice.which);
    for (const SDL_Event& e : events)
        if (std::find(gone.begin(), gone.end(), controlsPad(e)) == gone.end())
            d->handle(e);
}

bool Gamepads::anyConnected() const { return !d->pads.empty(); }

std::vector<std::string> Gamepads::names() const
{
    std::vector<std::string> names;
    for (const Pad& pad : d->pads) {
        const char* name = SDL_GameControllerName(pad.controller);
        names.emplace_back(name ? name : "");
    }
    return names;
}

std::vector<PadControl> Gamepads::held() const { return d->held.controls(); }

void Gamepads::rumble(Rumble kind)
{
    if (!d->options.rumble)
        return;
    const RumblePattern pattern = patternOf(kind);
    // Pads without motors refuse, which is fine.
    for (const Pad& pad : d->pads)
        SDL_GameControllerRumble(pad.controller, pattern.low, pattern.high, pattern.milliseconds);
}

} // namespace platform
