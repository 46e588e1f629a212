// Stands in for the game while it starts a level: reads the progress file of
// the working directory as the title screen does, and keeps it open inside the
// start step until its standard input ends.
//
// Prints "holding" once the file is open and line 1 has been read, then, when
// the load has finished, "level L of C"; a file error is printed instead and
// ends the program with status 1.

#include "gamefiles/Progress.h"
#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    platform::HeadlessBackend backend;
    platform::Application application(backend, "Progressreader");

    std::int32_t level = 0;
    std::int32_t levelCount = 0;
    try {
        gamefiles::LoadProgress(level, levelCount, [] {
            std::cout << "holding" << std::endl;
            std::string ignored;
            while (std::getline(std::cin, ignored)) {
            }
        });
    } catch (const platform::Error& error) {
        std::cout << error.what() << std::endl;
        return 1;
    }
    std::cout << "level " << level << " of " << levelCount << std::endl;
    return 0;
}
