/*
 * Paints solid rectangles straight into a bitmap's rows. The outline is four more fills, so
 * fillArea does all the clipping.
 */
#include "platform/drawing/Rectangles.h"

#include "platform/drawing/Bitmap.h"

#include <algorithm>

namespace platform {

void fillArea(Bitmap& target, const ClipRect& bounds, const ClipRect& clip, Pixel color)
{
    const ClipRect visible = bounds.intersect(clip).intersect({ 0, 0, target.width(), target.height() });
    if (visible.empty())
        return;
    for (auto y = visible.top; y < visible.bottom; ++y)
        std::fill_n(target.row(static_cast<int>(y)) + visible.left, visible.width(), color);
}

void drawRectangle(Bitmap& target, const ClipRect& bounds, const ClipRect& clip, Pixel brush)
{
    // Without this return, bounds of zero width would still paint edges one pixel thick.
    if (bounds.empty())
        return;
    fillArea(target, bounds, clip, brush);
    // Right and bottom are exclusive: bounds from 2 to 6 across put the right edge in column 5.
    // Edges follow the unclipped bounds, so a clip cuts the outline and adds no border.
    const ClipRect outline[] = {
        { bounds.left, bounds.top, bounds.right, bounds.top + 1 },
        { bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom },
        { bounds.left, bounds.top, bounds.left + 1, bounds.bottom },
        { bounds.right - 1, bounds.top, bounds.right, bounds.bottom },
    };
    for (const ClipRect& edge : outline)
        fillArea(target, edge, clip, clBlack);
}

} // namespace platform
