#include "platform/drawing/FrameMapping.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Centred where it fits, from the screen's first pixel where it does not, so
// that what is cut off is at the right and the bottom, as unscaled.
int centred(int shown, int screen)
{
    return shown <= screen ? (screen - shown) / 2 : 0;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

} // namespace

FrameMapping::FrameMapping(Scaling scaling, Size frame, Size screen)
    : m_scaling(frame.width > 0 && frame.height > 0 && screen.width > 0 && screen.height > 0 ? scaling : Scaling::None)
    , m_frame(frame)
{
    Size shown = frame;
    switch (m_scaling) {
    case Scaling::None:
        m_frame = screen;
        m_target = { 0, 0, screen.width, screen.height };
        return;
    case Scaling::Integer: {
        const int scale = std::max(1, std::min(screen.width / frame.width, screen.height / frame.height));
        shown = { frame.width * scale, frame.height * scale };
        break;
    }
    case Scaling::Fit:
        // The side that meets the screen's edge is exact; the other is rounded.
        if (std::int64_t(screen.width) * frame.height <= std::int64_t(screen.height) * frame.width)
            shown = { screen.width, int((std::int64_t(frame.height) * screen.width * 2 + frame.width) / (2 * std::int64_t(frame.width))) };
        else
            shown = { int((std::int64_t(frame.width) * screen.height * 2 + frame.height) / (2 * std::int64_t(frame.height))), screen.height };
        break;
    }
    const int left = centred(shown.width, screen.width);
    const int top = centred(shown.height, screen.height);
    m_target = { left, top, left + shown.width, top + shown.height };
}

std::optional<Point> FrameMapping::toFrame(Point screen) const
{
    const Rect& t = m_target;
    if (screen.x < t.left || screen.x >= t.right || screen.y < t.top || screen.y >= t.bottom)
        return std::nullopt;
    // The frame pixel under the screen pixel's centre.
    const auto along = [](int offset, int shown, int frame) {
        return int((std::int64_t(offset) * 2 + 1) * frame / (std::int64_t(shown) * 2));
    };
    return Point { along(screen.x - t.left, t.right - t.left, m_frame.width),
        along(screen.y - t.top, t.bottom - t.top, m_frame.height) };
}

Rect FrameMapping::toScreen(const Rect& frameArea) const
{
    const Rect area { std::max(frameArea.left, 0), std::max(frameArea.top, 0), std::min(frameArea.right, m_frame.width),
        std::min(frameArea.bottom, m_frame.height) };
    if (area.right <= area.left || area.bottom <= area.top)
        return {};
    const Rect& t = m_target;
    const std::int64_t shownWidth = t.right - t.left;
    const std::int64_t shownHeight = t.bottom - t.top;
    // A smooth scale blends each screen pixel from the frame pixels on both
    // sides of it: one more screen pixel around takes the blend in.
    const std::int64_t margin = smooth() ? 1 : 0;
    const auto clip = [](std::int64_t v, std::int64_t low, std::int64_t high) { return std::clamp(v, low, high); };
    const std::int64_t left = t.left + floorDiv(std::int64_t(area.left) * shownWidth, m_frame.width) - margin;
    const std::int64_t top = t.top + floorDiv(std::int64_t(area.top) * shownHeight, m_frame.height) - margin;
    const std::int64_t right = t.left + ceilDiv(std::int64_t(area.right) * shownWidth, m_frame.width) + margin;
    const std::int64_t bottom = t.top + ceilDiv(std::int64_t(area.bottom) * shownHeight, m_frame.height) + margin;
    Rect r { int(clip(left, t.left, t.right)), int(clip(top, t.top, t.bottom)), int(clip(right, t.left, t.right)),
        int(clip(bottom, t.top, t.bottom)) };
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    return r;
}

Size surfaceSize(Scaling scaling, Size frame, Size screen)
{
    return scaling == Scaling::None || frame.width <= 0 || frame.height <= 0 ? screen : frame;
}

} // namespace platform
