/*
 * Starts and stops SDL subsystems under one process-wide mutex, which a Use also holds for as long
 * as it lives.
 */
#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

std::mutex& sdlLock()
{
    // Not recursive: a thread holding a Use must not construct an SdlSubsystem or destroy a
    // started one.
    static std::mutex lock;
    return lock;
}

} // namespace

SdlSubsystem::SdlSubsystem(std::uint32_t flags, std::initializer_list<Hint> hints)
    : m_flags(flags)
{
    std::lock_guard guard(sdlLock());
    for (const Hint& hint : hints)
        SDL_SetHint(hint.name, hint.value.c_str());
    m_started = SDL_InitSubSystem(flags) == 0;
    if (!m_started)
        m_error = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem()
{
    if (!m_started)
        return;
    std::lock_guard guard(sdlLock());
    SDL_QuitSubSystem(m_flags);
}

SdlSubsystem::Use::Use() { sdlLock().lock(); }

SdlSubsystem::Use::~Use() { sdlLock().unlock(); }

} // namespace platform
