#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

// A game controller of SDL's own, plugged in for as long as the object lives
// (or until unplug()), with every button and axis of a standard pad. Its
// controls change when the gamepad service next pumps SDL's events.
class VirtualPad {
public:
    // Before SDL starts: the tests see their own pads alone, never one of the machine's.
    static void ignoreRealPads() { SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000"); }

    explicit VirtualPad(bool canRumble = true, const char* name = "Virtual pad");
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton button, bool down);
    // The raw position of an axis: -32768..32767, a trigger's included.
    void axis(SDL_GameControllerAxis axis, int position);
    void unplug();

    // The motor strengths asked for, in order; (0, 0) when a rumble ends.
    std::vector<std::pair<Uint16, Uint16>> rumbles;

private:
    static int rumble(void* self, Uint16 low, Uint16 high);

    SDL_Joystick* m_joystick = nullptr;
};
