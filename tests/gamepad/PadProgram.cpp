/*
 * Connects a virtual pad to the program under test and gives tests short helpers to work its
 * controls. Each helper pumps after its change, so the program has reacted by the time it returns.
 */
#include "PadProgram.h"

PadProgram::PadProgram(platform::GamepadOptions options, const platform::HotplugSources& hotplug)
    : gamepads([this] { return backend.keyboardForm(); }, options, "gamepad_tests", hotplug)
    , pad(std::make_unique<VirtualPad>())
{
    backend.onRumble = [this](platform::Rumble kind) { gamepads.rumble(kind); };
    gamepads.pump();
}

void PadProgram::hold(SDL_GameControllerButton button)
{
    pad->button(button, true);
    gamepads.pump();
}

void PadProgram::letGo(SDL_GameControllerButton button)
{
    pad->button(button, false);
    gamepads.pump();
}

void PadProgram::tap(SDL_GameControllerButton button)
{
    // Press and release are pumped separately, so the program sees both.
    hold(button);
    letGo(button);
}

void PadProgram::tilt(SDL_GameControllerAxis axis, int position)
{
    pad->axis(axis, position);
    gamepads.pump();
}
