#pragma once

#include <chrono>
#include <thread>

// Waits up to `limit` for `done`, which the sound system's threads make true.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(15))
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
