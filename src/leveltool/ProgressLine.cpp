/*
 * Keeps one percentage line up to date on a terminal and writes nothing to other streams; the
 * destructor wipes the line only if show has drawn one.
 */
#include "leveltool/ProgressLine.h"

#include <algorithm>
#include <unistd.h>

namespace leveltool {

ProgressLine::ProgressLine(std::FILE* stream, std::string label)
    : m_stream(stream)
    , m_label(std::move(label))
    , m_terminal(::isatty(::fileno(stream)) == 1)
{
}

ProgressLine::~ProgressLine()
{
    if (m_terminal && m_shown >= 0) {
        // Clears the line so that what follows starts on a clean one.
        std::fprintf(m_stream, "\r\033[K");
        std::fflush(m_stream);
    }
}

void ProgressLine::show(std::int64_t done, std::int64_t total)
{
    if (!m_terminal || total <= 0)
        return;
    // Rounded down, so 199 of 200 shows 99%. The clamp covers totals that are estimates and get
    // overrun.
    const int percent = static_cast<int>(std::clamp<std::int64_t>(done * 100 / total, 0, 100));
    if (percent == m_shown)
        return;
    m_shown = percent;
    std::fprintf(m_stream, "\r%s: %d%%", m_label.c_str(), percent);
    std::fflush(m_stream);
}

} // namespace leveltool
