#pragma once

#include <algorithm>

namespace platform {

// How loud the program's sound plays, in percent of the clips' own level:
// 0 is silent, 100 (the most) plays them as they are.
class Volume {
public:
    static constexpr int Full = 100;

    constexpr Volume() = default;
    constexpr explicit Volume(int percent)
        : m_percent(std::clamp(percent, 0, Full))
    {
    }

    constexpr int percent() const { return m_percent; }
    constexpr bool silent() const { return m_percent == 0; }
    constexpr bool operator==(const Volume&) const = default;

private:
    int m_percent = Full;
};

} // namespace platform
