#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace leveltool {

// "simulate: 40%" rewritten in place on a terminal while long work runs;
// nothing at all when the stream is not a terminal.
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, std::string label);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of `total` steps; the line changes only when the percentage does.
    void show(std::int64_t done, std::int64_t total);

private:
    std::FILE* m_stream;
    std::string m_label;
    bool m_terminal;
    int m_shown = -1;
};

} // namespace leveltool
