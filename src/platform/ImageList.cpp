/*
 * Stores masked frames and copies their unmasked pixels to a bitmap, either at once or through the
 * canvas's draw list. When a frame is added, its opaque pixels are worked out as horizontal runs,
 * so that drawing copies whole stretches without testing the mask. Every draw passes through
 * reach, which checks the index and clips to the target; the copying below it relies on that.
 * learnCover prepares smaller sets of runs for frames that another frame will hide in part, and
 * visibleUnder finds them again.
 */
#include "platform/ImageList.h"

#include "platform/Bitmap.h"
#include "platform/DrawList.h"
#include "platform/Error.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace platform {

namespace {

void copyPixels(Pixel* to, const Pixel* from, std::int64_t count)
{
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// Fills row[left, right) with `pattern` repeated every `width` pixels, where
// row[left] shows pattern[phase]: one period from the pattern, then what is
// already written copied onto its own end, a whole number of periods at a time.
void repeatPattern(Pixel* row, std::int64_t left, std::int64_t right, const Pixel* pattern, std::int64_t phase, int width)
{
    // Needs 0 <= phase < width. With width 4, phase 1 and length 10, the first copy writes 3
    // pixels and the second the one before the phase, which completes a period of 4; the loop then
    // copies 4 and the last 2.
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
        // Never more than is already written, so source and destination do not overlap, as memcpy
        // demands.
        const std::int64_t more = std::min(done, length - done);
        copyPixels(to + done, to, more);
        done += more;
    }
}

// The runs of the pixels of a width x height picture for which `drawn(x, y)` holds.
template <typename Drawn>
std::shared_ptr<const ImageList::Runs> runsWhere(int width, int height, Drawn drawn)
{
    auto found = std::make_shared<ImageList::Runs>();
    for (int row = 0; row < height; ++row) {
        // Noted for rows without runs too, so that a row can be looked up by its number. Opaque
        // columns 1, 2 and 5 give the runs (first 1, length 2) and (first 5, length 1).
        found->rowStart.push_back(found->runs.size());
        int column = 0;
        while (column < width) {
            while (column < width && !drawn(column, row))
                ++column;
            const int first = column;
            while (column < width && drawn(column, row))
                ++column;
            if (column > first)
                found->runs.push_back({ row, first, column - first });
        }
    }
    // One entry past the last row, so that the end of row r can be read from rowStart[r + 1] for
    // the last row as well.
    found->rowStart.push_back(found->runs.size());
    return found;
}

// Whether the picture draws its pixel (x, y); false outside it.
bool opaqueAt(const MaskedPicture& picture, int x, int y)
{
    // Only the upper bounds are tested; x and y must not be negative, and runsWhere counts both
    // from 0.
    return x < picture.width && y < picture.height
        && picture.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] != 0;
}

// Counts from 1, so the 0 of a default Cover or Frame matches no stored frame. The counter is
// atomic, which keeps ids distinct when lists are filled on several threads.
std::uint64_t newFrameId()
{
    static std::atomic<std::uint64_t> last { 0 };
    return ++last;
}

} // namespace

ImageList::ImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void ImageList::add(const MaskedPicture& frame)
{
    // Negative sizes become 0 before the cast, which would otherwise make them huge.
    const auto area = static_cast<std::size_t>(std::max(frame.width, 0)) * static_cast<std::size_t>(std::max(frame.height, 0));
    // Both vectors must hold exactly one entry for each pixel, because drawing indexes them
    // without a further check.
    if (frame.width != m_width || frame.height != m_height || frame.pixels.size() != area || frame.opaque.size() != area)
        throw Error("A picture of " + std::to_string(frame.width) + " x " + std::to_string(frame.height)
            + " does not fit an image list of " + std::to_string(m_width) + " x " + std::to_string(m_height));

    Frame stored {
        .id = newFrameId(),
        .picture = frame,
        .fullyOpaque = std::all_of(frame.opaque.begin(), frame.opaque.end(), [](std::uint8_t o) { return o != 0; }),
        .runs = runsWhere(frame.width, frame.height, [&](int x, int y) { return opaqueAt(frame, x, y); }),
        .covers = {},
    };
    m_frames.push_back(std::move(stored));
}

ClipBox ImageList::reach(const Bitmap& target, std::int64_t x, std::int64_t y, int index, std::int32_t copies) const
{
    // The one test of index and copies for all drawing: an empty result makes the callers return
    // before they touch m_frames.
    if (index < 0 || index >= count() || copies <= 0)
        return {};
    // In 64 bits no copy wraps around; one that would in 32 bits lies far
    // outside any bitmap either way.
    const ClipBox placed = ClipBox::sized(x, y, std::int64_t { m_width } * copies, m_height);
    return placed.intersect({ 0, 0, target.width(), target.height() });
}

void ImageList::draw(Canvas& canvas, std::int32_t x, std::int32_t y, int index) const
{
    drawRow(canvas, x, y, index, 1);
}

void ImageList::drawRow(Canvas& canvas, std::int32_t x, std::int32_t y, int index, std::int32_t copies) const
{
    const ClipBox visible = reach(canvas.target(), x, y, index, copies);
    if (visible.empty())
        return;
    // While the canvas records, nothing is drawn or reported here. The draw list keeps a pointer
    // to this object, so it must not be moved or destroyed before the list is drawn.
    if (DrawList* list = canvas.recording()) {
        list->image(*this, visible, x, y, index, copies);
        return;
    }
    drawWithin(canvas.target(), visible, x, y, index, copies);
    canvas.notifyChanged(visible.toRect());
}

void ImageList::learnCover(const ImageList& cover)
{
    for (Frame& frame : m_frames) {
        for (const Frame& over : cover.m_frames) {
            // Pairs found before are skipped, so a repeated call adds only those with frames that
            // are new since then.
            const bool known = std::any_of(frame.covers.begin(), frame.covers.end(), [&](const Cover& c) { return c.frame == over.id; });
            if (known)
                continue;
            // Compared from the same top-left corner over the size of this list. Where the cover's
            // frame is smaller, opaqueAt is false beyond its edge and our pixels there count as
            // visible.
            frame.covers.push_back({ over.id, runsWhere(m_width, m_height, [&](int x, int y) {
                return opaqueAt(frame.picture, x, y) && !opaqueAt(over.picture, x, y);
            }) });
        }
    }
}

const ImageList::Runs* ImageList::visibleUnder(int index, const ImageList& cover, int coverIndex) const
{
    if (index < 0 || index >= count() || coverIndex < 0 || coverIndex >= cover.count())
        return nullptr;
    // Looked up by id, not by list and index, so a copy of the cover list finds the same runs.
    const std::uint64_t over = cover.m_frames[static_cast<std::size_t>(coverIndex)].id;
    for (const Cover& known : m_frames[static_cast<std::size_t>(index)].covers) {
        // The shared pointer stays with the frame, so the result is valid only as long as this
        // list or a copy of it keeps the frame.
        if (known.frame == over)
            return known.visible.get();
    }
    return nullptr;
}

void ImageList::drawWithin(Bitmap& target, const ClipBox& clip, std::int64_t x, std::int64_t y, int index,
    std::int32_t copies, const Runs* visibleRuns) const
{
    const ClipBox visible = reach(target, x, y, index, copies).intersect(clip);
    if (visible.empty())
        return;
    const Frame& frame = m_frames[static_cast<std::size_t>(index)];
    // Tested before the opaque case, as a fully opaque frame may be partly covered too. With
    // several copies the runs are ignored and each copy is drawn whole.
    if (visibleRuns && copies == 1) {
        drawOne(target, frame, *visibleRuns, visible, x, y);
        return;
    }
    if (frame.fullyOpaque) {
        drawOpaqueRow(target, frame, visible, x, y);
        return;
    }
    // Only the copies that reach into the visible columns.
    const std::int64_t firstCopy = std::max<std::int64_t>(0, (visible.left - x) / m_width);
    // The right edge is exclusive, hence the -1. With x = -10, width 32 and visible columns 40 to
    // 80, the first copy is 50 / 32 = 1 and the last 89 / 32 = 2.
    const std::int64_t lastCopy = (visible.right - 1 - x) / m_width;
    for (std::int64_t c = firstCopy; c <= lastCopy; ++c)
        drawOne(target, frame, *frame.runs, visible, x + c * m_width, y);
}

void ImageList::drawOpaqueRow(Bitmap& target, const Frame& frame, const ClipBox& visible, std::int64_t x, std::int64_t y) const
{
    const Pixel* pixels = frame.picture.pixels.data();
    // The frame column that falls on the left visible edge: x = -10, width 32 and left edge 40
    // give 50 % 32 = 18. It cannot be negative, because the visible area never starts left of x.
    const std::int64_t phase = (visible.left - x) % m_width;
    for (auto row = visible.top; row < visible.bottom; ++row)
        repeatPattern(target.row(static_cast<int>(row)), visible.left, visible.right, pixels + (row - y) * m_width, phase, m_width);
}

void ImageList::drawOne(Bitmap& target, const Frame& frame, const Runs& runSet, const ClipBox& visible, std::int64_t x,
    std::int64_t y) const
{
    // Locals only: the copies could otherwise alias anything read through a reference.
    const std::int64_t left = visible.left;
    const std::int64_t right = visible.right;
    const std::int64_t width = m_width;
    const Pixel* const pixels = frame.picture.pixels.data();
    const Runs::Run* const runs = runSet.runs.data();
    // The runs of the visible rows, one after another.
    const std::size_t end = runSet.rowStart[static_cast<std::size_t>(visible.bottom - y)];
    // Rows of the target become rows of the frame by taking off y. The visible area lies within
    // the frame's height, so both lookups stay inside rowStart.
    for (std::size_t r = runSet.rowStart[static_cast<std::size_t>(visible.top - y)]; r < end; ++r) {
        const Runs::Run run = runs[r];
        // A run at column 4 of length 6, drawn at x = 10 with the left edge at 16, covers 14 to 20
        // and is cut to 16 to 20: 4 pixels, read from frame column 16 - 10 = 6.
        const std::int64_t first = std::max(left, x + run.first);
        const std::int64_t last = std::min(right, x + run.first + run.length);
        if (first < last)
            copyPixels(target.row(static_cast<int>(y + run.row)) + first, pixels + run.row * width + (first - x), last - first);
    }
}

} // namespace platform
