/*
 * Forwards the music calls to the running application's backend and keeps no state of its own;
 * each throws Error when no application exists.
 */
#include "platform/component/Music.h"

#include "platform/component/Application.h"

namespace platform {

// The bytes go on as a view, not copied here, and an Error from the backend passes through to the
// caller.
void playMusic(std::span<const std::uint8_t> bytes, const std::string& name)
{
    Application::current().backend().playMusic(bytes, name);
}

void pauseMusic(bool paused) { Application::current().backend().pauseMusic(paused); }

void fadeOutMusic(std::chrono::milliseconds length) { Application::current().backend().fadeOutMusic(length); }

} // namespace platform
