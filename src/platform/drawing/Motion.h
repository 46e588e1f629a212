#pragma once

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ClipRect.h"
#include "platform/drawing/DrawList.h"
#include "platform/drawing/MotionMode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The frames of a window that shows motion between them: the newest frame's
// drawing, kept, and how far each of its named pictures moved since the frame
// before. A frame composed from them at a phase puts every picture that moved
// at that fraction of its move from where the newest frame drew it; at phase
// 0 it is the newest frame, pixel for pixel.
//
// What is not moved: a drawing with no name (filled areas, rectangles, the
// pictures drawn as they are), a picture that was not in the frame before
// (it appeared: a shot fired, an explosion, an enemy coming in), one whose
// name was on two pictures, and a move longer than LongestMove (a name given
// to a new picture, a position that wrapped round). A picture gone from the
// newest frame is not drawn. The pictures themselves are always the newest
// frame's: animation frames switch when the frames do.
class Motion {
public:
    // Longer moves in one frame are taken as a new picture under an old name.
    static constexpr std::int64_t LongestMove = 150;
    // Frames further apart than this (µs) were stopped and started again (a
    // pause, a box, a new level): the later one starts afresh.
    static constexpr std::int64_t LongestGap = 250'000;

    explicit Motion(MotionMode mode);

    MotionMode mode() const { return m_mode; }

    // A new frame, setting every pixel of `area` of the window, presented at
    // `now` on a steady clock in microseconds.
    void newFrame(const DrawList& frame, const ClipRect& area, std::int64_t now);
    // Something else drew on the window: what it shows stays until the next
    // frame, which starts afresh.
    void interrupt();

    // Where the pictures belong at `now`: between -1 (the places of the frame
    // before) and 0 (the newest frame's) for Smooth, by the time passed since
    // the newest frame over the time between the last two; between 0 and 1
    // (one whole move ahead) for Predicted; 0 for Tick.
    double phase(std::int64_t now) const;
    // Whether a frame composed at `now` would differ from what the window
    // holds: the newest frame is not composed yet, or its pictures moved on.
    bool moving(std::int64_t now) const;
    // Whether the window may hold something other than the newest frame as
    // it is (phase 0): not composed yet, or composed at another phase.
    bool newestPending() const;

    // Composes the newest frame on `window` with each picture at `phase`;
    // returns the area written, empty when there is no frame to compose.
    ClipRect compose(Bitmap& window, double phase);

private:
    struct Named {
        PictureId id;
        std::int32_t x;
        std::int32_t y;
    };

    void findMoves();
    DrawList::Offset offsetAt(std::size_t item, double phase) const;

    MotionMode m_mode;
    DrawList m_frame;
    ClipRect m_area;
    bool m_shown = false;
    std::int64_t m_time = 0;
    std::int64_t m_interval = 1;
    // The named pictures of the frame before, in order of their names.
    std::vector<Named> m_before;
    std::vector<DrawList::Placement> m_placements;
    // For each drawing of the newest frame, its whole move (zero: not moved).
    std::vector<DrawList::Offset> m_moves;
    bool m_anyMove = false;
    std::vector<DrawList::Offset> m_offsets;
    // The phase of the last frame composed from the newest one, if any.
    std::optional<double> m_composedPhase;
    Bitmap m_band;
};

} // namespace platform
