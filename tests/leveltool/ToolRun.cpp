/*
 * Runs the tool through the shell and turns its exit status and captured output into an Outcome.
 */
#include "ToolRun.h"

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

Outcome tool(const std::string& arguments)
{
    const std::string command = std::string("'") + VANTOR_LEVEL + "' " + arguments + " >.out 2>.err </dev/null";
    const int result = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    outcome.out = readBytes(".out");
    outcome.err = readBytes(".err");
    // Removed so that a later listing of the folder does not include them.
    std::filesystem::remove(".out");
    std::filesystem::remove(".err");
    return outcome;
}
