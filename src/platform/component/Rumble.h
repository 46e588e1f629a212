#pragma once

namespace platform {

enum class Rumble {
    Short, // a knock
    Long,  // a heavy shake
};

// Shakes every connected gamepad that can, on the application's backend;
// returns at once. Without a pad, or with rumble turned off, nothing happens.
void rumble(Rumble kind);

} // namespace platform
