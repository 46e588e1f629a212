#pragma once

#include "platform/component/Rumble.h"
#include "platform/gamepad/HotplugWatch.h"
#include "platform/gamepad/PadControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Form;

struct GamepadOptions {
    // Pads that can shake do so when asked.
    bool rumble = true;
};

// The game controllers plugged in now, found as they come and go, on SDL's
// game-controller API. Their buttons, D-pads, sticks and triggers become key
// events and clicks on the form that has the keyboard, by what that form's
// padScene says they mean there (see actionFor). Everything runs inside
// pump(), on the program's one thread; between pumps nothing runs.
//
// SDL's mapping database names the common pads; SDL_GAMECONTROLLERCONFIG and
// the file ${XDG_CONFIG_HOME:-~/.config}/vantor/gamecontrollerdb.txt add more.
class Gamepads {
public:
    // Starts SDL's game-controller subsystem and takes in the pads already
    // plugged in. Where SDL cannot start, says so in one line on standard
    // error starting with `program`, and no pad ever acts. The news of pads
    // coming and going is heard from `hotplug`.
    Gamepads(std::function<Form*()> keyboardForm, GamepadOptions options, const std::string& program,
        const HotplugSources& hotplug = {});
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Readable when input devices come or go: then pump(). -1 without one.
    int hotplugFd() const;
    // Takes in what happened since the last call: pads plugged in or out,
    // controls moved. While a pad is connected, call it every few milliseconds.
    // Called again from within a handler it runs (a modal box's loop), it
    // only quiets the hot-plug descriptor; the news is taken in once that
    // handler is done.
    void pump();
    bool anyConnected() const;
    // The connected pads' names, in the order they came.
    std::vector<std::string> names() const;
    // The controls down now on any pad, each once, in the order they went down.
    std::vector<PadControl> held() const;

    void rumble(Rumble kind);

private:
    void takeIn();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
