#pragma once

#include <chrono>
#include <thread>

// Waits up to 15 s for `done`, which the sound device's threads make true.
template <typename Done>
bool eventually(Done done)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
