#pragma once

#include <functional>
#include <string>
#include <sys/resource.h>

// Runs `body` in a child process whose files may grow to `limit` bytes, with
// the signal that the limit raises at its default (which ends a process);
// returns what the body returned, or "ended by signal N" when the child died.
std::string inChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body);
