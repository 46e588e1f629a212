#pragma once

#include <string>

// What a run of vantor-level gave.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool in the working directory with stdout and stderr in files
// beside it (never a terminal, so no progress line).
Outcome tool(const std::string& arguments);
