#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace platform {

// One of SDL's subsystems, started for as long as the object lives. SDL 2
// counts the users of its subsystems (the event queue's among them, which
// sound and pads both start) and keeps its hints without a lock of its own,
// and the sound device starts SDL's audio on a thread of its own while the
// program's thread starts the pads'. So every start and stop, with the hints
// it needs, goes through here, one at a time: no other part of the program
// calls SDL_InitSubSystem, SDL_QuitSubSystem or SDL_SetHint.
class SdlSubsystem {
public:
    struct Hint {
        const char* name;
        std::string value;
    };

    // Sets the hints, then starts the subsystems of `flags` (SDL_INIT_...).
    SdlSubsystem(std::uint32_t flags, std::initializer_list<Hint> hints);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return m_started; }
    // Why it did not start.
    const std::string& error() const { return m_error; }

    // Held around a call into SDL that reads its hints or its device lists
    // from a thread other than the program's (opening an audio device).
    class Use {
    public:
        Use();
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
    };

private:
    std::uint32_t m_flags;
    bool m_started = false;
    std::string m_error;
};

} // namespace platform
