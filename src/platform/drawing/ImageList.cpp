#include "platform/drawing/ImageList.h"

#include "platform/component/Error.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawList.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

struct ImageList::Frame {
    // A horizontal stretch of opaque pixels in one row of the frame.
    struct Run {
        int row;
        int first;
        int length;
    };

    MaskedPicture picture;
    bool fullyOpaque = false;
    // The runs of row r are runs[rowStart[r]] up to runs[rowStart[r + 1]].
    std::vector<Run> runs;
    std::vector<std::size_t> rowStart;
};

namespace {

using Frame = ImageList::Frame;

void copyPixels(Pixel* to, const Pixel* from, std::int64_t count)
{
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// Fills row[left, right) with `pattern` repeated every `width` pixels, where
// row[left] shows pattern[phase]: one period from the pattern, then what is
// already written copied onto its own end, a whole number of periods at a time.
void repeatPattern(Pixel* row, std::int64_t left, std::int64_t right, const Pixel* pattern, std::int64_t phase, int width)
{
    const std::int64_t length = right - left;
    Pixel* to = row + left;
    std::int64_t done = std::min(width - phase, length);
    copyPixels(to, pattern + phase, done);
    if (done < length) {
        const std::int64_t rest = std::min(phase, length - done);
        copyPixels(to + done, pattern, rest);
        done += rest;
    }
    while (done < length) {
        const std::int64_t more = std::min(done, length - done);
        copyPixels(to + done, to, more);
        done += more;
    }
}

std::shared_ptr<const Frame> prepared(const MaskedPicture& picture)
{
    auto frame = std::make_shared<Frame>();
    frame->picture = picture;
    frame->fullyOpaque = std::all_of(picture.opaque.begin(), picture.opaque.end(), [](std::uint8_t o) { return o != 0; });
    for (int row = 0; row < picture.height; ++row) {
        frame->rowStart.push_back(frame->runs.size());
        const std::uint8_t* opaque = picture.opaque.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width);
        int column = 0;
        while (column < picture.width) {
            while (column < picture.width && opaque[column] == 0)
                ++column;
            const int first = column;
            while (column < picture.width && opaque[column] != 0)
                ++column;
            if (column > first)
                frame->runs.push_back({ row, first, column - first });
        }
    }
    frame->rowStart.push_back(frame->runs.size());
    return frame;
}

// The area of the target that `copies` of the frame at (x, y) change: empty where nothing is drawn.
ClipRect reach(const Bitmap& target, const Frame& frame, std::int64_t x, std::int64_t y, std::int32_t copies)
{
    if (copies <= 0)
        return {};
    // In 64 bits no copy wraps around; one that would in 32 bits lies far
    // outside any bitmap either way.
    const ClipRect placed = ClipRect::sized(x, y, std::int64_t { frame.picture.width } * copies, frame.picture.height);
    return placed.intersect({ 0, 0, target.width(), target.height() });
}

void drawOpaqueRow(Bitmap& target, const Frame& frame, const ClipRect& visible, std::int64_t x, std::int64_t y)
{
    const int width = frame.picture.width;
    const Pixel* pixels = frame.picture.pixels.data();
    const std::int64_t phase = (visible.left - x) % width;
    for (auto row = visible.top; row < visible.bottom; ++row)
        repeatPattern(target.row(static_cast<int>(row)), visible.left, visible.right, pixels + (row - y) * width, phase, width);
}

void drawOne(Bitmap& target, const Frame& frame, const ClipRect& visible, std::int64_t x, std::int64_t y)
{
    // Locals only: the copies could otherwise alias anything read through a reference.
    const std::int64_t left = visible.left;
    const std::int64_t right = visible.right;
    const std::int64_t width = frame.picture.width;
    const Pixel* const pixels = frame.picture.pixels.data();
    const Frame::Run* const runs = frame.runs.data();
    // The runs of the visible rows, one after another.
    const std::size_t end = frame.rowStart[static_cast<std::size_t>(visible.bottom - y)];
    for (std::size_t r = frame.rowStart[static_cast<std::size_t>(visible.top - y)]; r < end; ++r) {
        const Frame::Run run = runs[r];
        const std::int64_t first = std::max(left, x + run.first);
        const std::int64_t last = std::min(right, x + run.first + run.length);
        if (first < last)
            copyPixels(target.row(static_cast<int>(y + run.row)) + first, pixels + run.row * width + (first - x), last - first);
    }
}

} // namespace

ImageList::ImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void ImageList::add(const MaskedPicture& frame)
{
    const auto area = static_cast<std::size_t>(std::max(frame.width, 0)) * static_cast<std::size_t>(std::max(frame.height, 0));
    if (frame.width != m_width || frame.height != m_height || frame.pixels.size() != area || frame.opaque.size() != area)
        throw Error("A picture of " + std::to_string(frame.width) + " x " + std::to_string(frame.height)
            + " does not fit an image list of " + std::to_string(m_width) + " x " + std::to_string(m_height));
    m_frames.push_back(prepared(frame));
}

const MaskedPicture& ImageList::frame(int index) const
{
    return m_frames.at(static_cast<std::size_t>(index))->picture;
}

bool ImageList::opaque(const Frame& frame)
{
    return frame.fullyOpaque;
}

Size ImageList::size(const Frame& frame)
{
    return { frame.picture.width, frame.picture.height };
}

void ImageList::draw(Canvas& canvas, std::int32_t x, std::int32_t y, int index) const
{
    drawRow(canvas, x, y, index, 1);
}

void ImageList::drawRow(Canvas& canvas, std::int32_t x, std::int32_t y, int index, std::int32_t copies) const
{
    if (index < 0 || index >= count())
        return;
    const std::shared_ptr<const Frame>& frame = m_frames[static_cast<std::size_t>(index)];
    const ClipRect visible = reach(canvas.target(), *frame, x, y, copies);
    if (visible.empty())
        return;
    if (DrawList* list = canvas.recording()) {
        list->image(frame, visible, x, y, copies, canvas.picture);
        return;
    }
    canvas.prepareToDraw();
    drawWithin(canvas.target(), visible, *frame, x, y, copies);
    canvas.notifyChanged(visible.toRect());
}

void ImageList::drawWithin(Bitmap& target, const ClipRect& clip, const Frame& frame, std::int64_t x, std::int64_t y,
    std::int32_t copies)
{
    const ClipRect visible = reach(target, frame, x, y, copies).intersect(clip);
    if (visible.empty())
        return;
    if (frame.fullyOpaque) {
        drawOpaqueRow(target, frame, visible, x, y);
        return;
    }
    // Only the copies that reach into the visible columns.
    const int width = frame.picture.width;
    const std::int64_t firstCopy = std::max<std::int64_t>(0, (visible.left - x) / width);
    const std::int64_t lastCopy = (visible.right - 1 - x) / width;
    for (std::int64_t c = firstCopy; c <= lastCopy; ++c)
        drawOne(target, frame, visible, x + c * width, y);
}

} // namespace platform
