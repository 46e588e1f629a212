/*
 * Attaches a virtual controller to SDL and works its controls for the tests. The constructor opens
 * the device, and button() and axis() act on that handle, so they belong before unplug(), which
 * closes it.
 */
#include "VirtualPad.h"

#include <stdexcept>
#include <string>

VirtualPad::VirtualPad(bool canRumble, const char* name)
{
    SDL_VirtualJoystickDesc desc {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    // SDL hands this address back to rumble(), so the object has to stay in place while the device
    // is attached.
    desc.userdata = this;
    if (canRumble)
        desc.Rumble = &VirtualPad::rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0 || !(m_joystick = SDL_JoystickOpen(index)))
        throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
    // A trigger's whole range is its travel: at rest it is at the range's bottom.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::button(SDL_GameControllerButton button, bool down)
{
    SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
}

void VirtualPad::axis(SDL_GameControllerAxis axis, int position)
{
    SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(position));
}

void VirtualPad::unplug()
{
    // The destructor comes here again after an explicit unplug() and then has nothing left to do.
    if (!m_joystick)
        return;
    // Device indices move as devices come and go; the instance stays.
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            SDL_JoystickDetachVirtual(index);
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
}

int VirtualPad::rumble(void* self, Uint16 low, Uint16 high)
{
    static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
    // Zero tells SDL that the rumble succeeded.
    return 0;
}
