#pragma once

#include "platform/drawing/Geometry.h"
#include "platform/drawing/Scaling.h"

#include <optional>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where a form's frame (the top-left part of its surface that holds its
// picture) lies on the screen, and back: the one mapping for showing the
// surface, filling the bands around it and finding what a click hit.
class FrameMapping {
public:
    FrameMapping(Scaling scaling, Size frame, Size screen);

    Scaling scaling() const { return m_scaling; }
    // Unscaled: the surface is the whole window at its top-left corner.
    bool identity() const { return m_scaling == Scaling::None; }
    // Filtered between pixels rather than repeating whole ones.
    bool smooth() const { return m_scaling == Scaling::Fit; }
    Size frame() const { return m_frame; }
    // The screen pixels the frame covers; outside them, black bands. A frame
    // larger than the screen at scale 1 starts at the screen's edge.
    Rect target() const { return m_target; }

    // The frame pixel a screen pixel shows; nothing on the bands.
    std::optional<Point> toFrame(Point screen) const;
    // The screen pixels that show any part of a frame area, clipped to the target.
    Rect toScreen(const Rect& frameArea) const;

    friend bool operator==(const FrameMapping&, const FrameMapping&) = default;

private:
    Scaling m_scaling;
    Size m_frame;
    Rect m_target;
};

// The size of a form's surface: the screen's unscaled, else the frame's.
Size surfaceSize(Scaling scaling, Size frame, Size screen);

} // namespace platform
