#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The music of the application's backend: one piece at a time under the
// sound effects. Each call returns at once.

// Plays the tracker module in `bytes` from its start, in place of any music
// before. Throws Error naming `name` where the bytes are no module that plays.
void playMusic(std::span<const std::uint8_t> bytes, const std::string& name);
void pauseMusic(bool paused);
// Down to silence over `length`, and then no music.
void fadeOutMusic(std::chrono::milliseconds length);

} // namespace platform
