#pragma once

#include "platform/Canvas.h"
#include "platform/ClipBox.h"
#include "platform/MaskedPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Bitmap;

// A list of equally sized frames with 1-bit masks, drawn by index.
// Masked pixels leave the canvas unchanged; what falls outside is clipped.
class ImageList {
public:
    // The opaque pixels of a frame, or the part of them left to draw, as
    // horizontal runs row by row.
    struct Runs;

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
    // Given `visible`, from visibleUnder for this frame, a single copy draws only those runs.
    void drawWithin(Bitmap& target, const ClipBox& clip, std::int64_t x, std::int64_t y, int index,
        std::int32_t copies, const Runs* visible = nullptr) const;

    // Finds, for every frame of this list and every frame of `cover`, which
    // pixels stay visible when the cover's frame is drawn over this one at
    // the same top-left corner: a picture drawn and at once covered by
    // another (a sprite and its explosion) need only draw those. Frames
    // added later to either list are not included.
    void learnCover(const ImageList& cover);

    // The runs of frame `index` that frame `coverIndex` of `cover`, drawn over
    // it at the same corner, leaves visible; null where learnCover did not
    // see that pair.
    const Runs* visibleUnder(int index, const ImageList& cover, int coverIndex) const;

    // The area of the target that drawRow would change: empty where nothing is drawn.
    ClipBox reach(const Bitmap& target, std::int64_t x, std::int64_t y, int index, std::int32_t copies) const;

    // Whether frame `index` has no masked pixel, so that it sets all of its reach.
    bool opaque(int index) const { return m_frames.at(static_cast<std::size_t>(index)).fullyOpaque; }

    const MaskedPicture& frame(int index) const { return m_frames.at(static_cast<std::size_t>(index)).picture; }

private:
    // What a frame of another list leaves visible of one of ours.
    struct Cover {
        std::uint64_t frame = 0;
        // Shared, so that copies of the list keep it at one address.
        std::shared_ptr<const Runs> visible;
    };
    struct Frame {
        // Unique to this frame's contents among all lists' frames, for as long as
        // the program runs: a copy of the list keeps it, as it keeps the frame.
        std::uint64_t id = 0;
        MaskedPicture picture;
        bool fullyOpaque = false;
        std::shared_ptr<const Runs> runs;
        std::vector<Cover> covers;
    };

    void drawOne(Bitmap& target, const Frame& frame, const Runs& runs, const ClipBox& visible, std::int64_t x, std::int64_t y) const;
    void drawOpaqueRow(Bitmap& target, const Frame& frame, const ClipBox& visible, std::int64_t x, std::int64_t y) const;

    int m_width;
    int m_height;
    std::vector<Frame> m_frames;
};

struct ImageList::Runs {
    // A horizontal stretch of pixels in one row of a frame.
    struct Run {
        int row;
        int first;
        int length;
    };
    std::vector<Run> runs;
    // The runs of row r are runs[rowStart[r]] up to runs[rowStart[r + 1]].
    std::vector<std::size_t> rowStart;
};

} // namespace platform
