#include "platform/drawing/Canvas.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ClipRect.h"
#include "platform/drawing/DrawList.h"
#include "platform/drawing/Rectangles.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

ClipRect surfaceOf(const Bitmap& bitmap) { return { 0, 0, bitmap.width(), bitmap.height() }; }

// Copies, unscaled, the pixels of `source` that land inside `dest` when the
// source's (sourceLeft, sourceTop) is put on dest's top-left corner.
// Returns the area of the target that was written.
ClipRect copyUnscaled(Bitmap& target, const ClipRect& dest, const Bitmap& source, std::int64_t sourceLeft,
    std::int64_t sourceTop)
{
    const std::int64_t dx = sourceLeft - dest.left;
    const std::int64_t dy = sourceTop - dest.top;
    const ClipRect visible = dest.intersect(surfaceOf(target)).intersect(surfaceOf(source).moved(-dx, -dy));
    if (visible.empty())
        return visible;

    const auto width = static_cast<std::size_t>(visible.width());
    const bool sameBitmap = &source == &target;
    auto copyRow = [&](std::int64_t y) {
        const Pixel* from = source.row(static_cast<int>(y + dy)) + (visible.left + dx);
        Pixel* to = target.row(static_cast<int>(y)) + visible.left;
        // Rows of one bitmap may overlap; those of two never do, and memcpy
        // stays fast where the address sanitizer moves memmove's bytes one by one.
        if (sameBitmap)
            std::memmove(to, from, width * sizeof(Pixel));
        else
            std::memcpy(to, from, width * sizeof(Pixel));
    };
    // Within one bitmap, a copy downwards goes bottom-up so no row is overwritten before it is read.
    if (sameBitmap && dy < 0) {
        for (auto y = visible.bottom; y-- > visible.top;)
            copyRow(y);
    } else {
        for (auto y = visible.top; y < visible.bottom; ++y)
            copyRow(y);
    }
    return visible;
}

// For each of `count` target positions from `first`, the source position it
// shows when `sourceLength` source pixels are spread over `destLength` target
// pixels starting at `destStart`; -1 where that lies outside the source.
std::vector<std::int64_t> nearestPositions(std::int64_t first, std::int64_t count, std::int64_t destStart,
    std::int64_t destLength, std::int64_t sourceStart, std::int64_t sourceLength, std::int64_t sourceLimit)
{
    std::vector<std::int64_t> positions(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // Both factors are below 2^32, so the product fits in 64 unsigned bits.
        const auto offset = static_cast<std::uint64_t>(first + i - destStart) * static_cast<std::uint64_t>(sourceLength)
            / static_cast<std::uint64_t>(destLength);
        const std::int64_t position = sourceStart + static_cast<std::int64_t>(offset);
        positions[static_cast<std::size_t>(i)] = position >= 0 && position < sourceLimit ? position : -1;
    }
    return positions;
}

ClipRect copyScaled(Bitmap& target, const ClipRect& dest, const Bitmap& source, const ClipRect& from)
{
    const ClipRect visible = dest.intersect(surfaceOf(target));
    if (visible.empty())
        return visible;

    const auto columns = nearestPositions(visible.left, visible.width(), dest.left, dest.width(), from.left,
        from.width(), source.width());
    const auto rows = nearestPositions(visible.top, visible.height(), dest.top, dest.height(), from.top,
        from.height(), source.height());

    // Scaling within one bitmap reads from a snapshot of it.
    std::vector<Pixel> snapshot;
    const Pixel* sourcePixels = source.row(0);
    if (&source == &target) {
        snapshot.assign(source.row(0), source.row(0) + static_cast<std::ptrdiff_t>(source.width()) * source.height());
        sourcePixels = snapshot.data();
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] < 0)
            continue;
        const Pixel* sourceRow = sourcePixels + rows[r] * source.width();
        Pixel* targetRow = target.row(static_cast<int>(visible.top + static_cast<std::int64_t>(r))) + visible.left;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] >= 0)
                targetRow[c] = sourceRow[columns[c]];
        }
    }
    return visible;
}

} // namespace

Canvas::Canvas(Bitmap& target)
    : m_target(target)
{
}

// Drawing still recorded has no bitmap left to go to.
Canvas::~Canvas() = default;

DrawList& Canvas::list()
{
    if (!m_list)
        m_list = std::make_unique<DrawList>();
    return *m_list;
}

void Canvas::stopRecording()
{
    flush();
    m_recording = false;
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const ClipRect bounds { x1, y1, x2, y2 };
    const ClipRect visible = bounds.intersect(surfaceOf(m_target));
    if (bounds.empty() || visible.empty())
        return;
    if (DrawList* list = recording()) {
        list->rectangle(bounds, visible, brush.color);
        return;
    }
    prepareToDraw();
    drawRectangle(m_target, bounds, visible, brush.color);
    notifyChanged(visible.toRect());
}

void Canvas::flush() const
{
    DrawList* list = recording();
    if (!list || list->empty())
        return;
    m_recording = false;
    list->drawWithin(m_target, surfaceOf(m_target));
    const ClipRect changedArea = list->reach();
    list->clear();
    m_recording = true;
    if (!changedArea.empty())
        notifyChanged(changedArea.toRect());
}

void Canvas::copyRect(const Rect& to, const Canvas& source, const Rect& from)
{
    const ClipRect dest = ClipRect::of(to);
    const ClipRect sourceBounds = ClipRect::of(from);
    if (dest.empty() || sourceBounds.empty())
        return;

    source.flush();
    flush();
    prepareToDraw();
    const bool sameSize = dest.width() == sourceBounds.width() && dest.height() == sourceBounds.height();
    const ClipRect written = sameSize ? copyUnscaled(m_target, dest, source.target(), sourceBounds.left, sourceBounds.top)
                                     : copyScaled(m_target, dest, source.target(), sourceBounds);
    if (!written.empty())
        notifyChanged(written.toRect());
}

void Canvas::fillRect(const Rect& area, Pixel color)
{
    const ClipRect visible = ClipRect::of(area).intersect(surfaceOf(m_target));
    if (visible.empty())
        return;
    if (DrawList* list = recording()) {
        list->fill(visible, color);
        return;
    }
    prepareToDraw();
    fillArea(m_target, visible, visible, color);
    notifyChanged(visible.toRect());
}

void Canvas::draw(std::int32_t x, std::int32_t y, const Bitmap& picture)
{
    picture.canvas().flush();
    flush();
    prepareToDraw();
    const ClipRect written = copyUnscaled(m_target, ClipRect::sized(x, y, picture.width(), picture.height()), picture, 0, 0);
    if (!written.empty())
        notifyChanged(written.toRect());
}

} // namespace platform
