#pragma once

#include "platform/drawing/Canvas.h"
#include "platform/drawing/ClipRect.h"
#include "platform/drawing/MaskedPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Bitmap;

// A list of equally sized frames with 1-bit masks, drawn by index.
// Masked pixels leave the canvas unchanged; what falls outside is clipped.
class ImageList {
public:
    // One frame, ready to draw. Held shared, so that drawing recorded for
    // later keeps its frames after their list is gone.
    struct Frame;

    ImageList(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_frames.size()); }

    // Adds a frame; its size must be the list's (otherwise an Error is thrown).
    void add(const MaskedPicture& frame);

    // Draws frame `index` with its top-left corner at (x, y). An index outside
    // 0..count()-1 draws nothing: the game relies on it.
    void draw(Canvas& canvas, std::int32_t x, std::int32_t y, int index) const;

    // Draws `copies` of frame `index` side by side, the first at (x, y), each
    // one frame width right of the one before: the same pixels as that many
    // draws, with whole rows copied at once where the frame is fully opaque.
    void drawRow(Canvas& canvas, std::int32_t x, std::int32_t y, int index, std::int32_t copies) const;

    // What drawRow puts inside `clip` (and the target), with no change reported.
    static void drawWithin(Bitmap& target, const ClipRect& clip, const Frame& frame, std::int64_t x, std::int64_t y,
        std::int32_t copies);
    // Whether the frame has no masked pixel, so that it sets all of its reach.
    static bool opaque(const Frame& frame);
    static Size size(const Frame& frame);

    const MaskedPicture& frame(int index) const;

private:
    std::vector<std::shared_ptr<const Frame>> m_frames;
    int m_width;
    int m_height;
};

} // namespace platform
