#pragma once

#include "platform/drawing/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leveltool {

// Where things lie on a preview picture. On top, the strip: the whole level
// with time from left to right, one pixel a tick, and the screen's height from
// top to bottom at a quarter of its size. Below it, frames of play at a
// quarter of their size, in rows as wide as the strip.
struct PreviewLayout {
    static constexpr int Shrink = 4;
    static constexpr int Margin = 8;
    static constexpr int Gap = 8;
    static constexpr int StripHeight = 800 / Shrink;
    static constexpr int FrameWidth = 1300 / Shrink;
    static constexpr int FrameHeight = 800 / Shrink;
    static constexpr int EnemySize = 75 / Shrink;
    static constexpr int TicksPerSecond = 20;

    explicit PreviewLayout(std::int32_t ticks, std::size_t frames);

    std::int32_t ticks;
    std::size_t frames;
    int stripWidth() const;
    int framesPerRow() const;
    int width() const;
    int height() const;
    // Top-left corner of the strip's tick 0 at height 0, and of frame i.
    int stripLeft() const { return Margin; }
    int stripTop() const { return Margin; }
    int frameLeft(std::size_t i) const;
    int frameTop(std::size_t i) const;
};

struct Preview {
    std::unique_ptr<platform::Bitmap> picture;
    std::int32_t ticks = 0;
    // The moments drawn, in seconds, and those after the level's end.
    std::vector<double> frames;
    std::vector<double> missed;
};

// Draws the preview of the level file `path`. With no moments given, a frame
// every 10 s. Frames come from the real frame tick with the autopilot at the
// keys, and with nobody once the ship is lost. Throws platform::Error when the
// file cannot be read. `watch` runs after each tick with the ticks done and due.
Preview drawPreview(const std::string& path, std::vector<double> moments,
                    const std::function<void(std::int64_t, std::int64_t)>& watch = {});

// The tick at whose end an enemy that starts at `x` and flies `speedX` a tick
// is first inside the frame tick's drawing window; -1 when never.
std::int64_t enteringTick(std::int32_t x, std::int32_t speedX);

} // namespace leveltool
