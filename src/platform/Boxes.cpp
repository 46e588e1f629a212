/*
 * Clips a box first and then writes its pixels straight into the target's rows, so callers may
 * pass boxes that lie partly or wholly outside. The outlined rectangle is built from the same
 * plain fill.
 */
#include "platform/Boxes.h"

#include "platform/Bitmap.h"

#include <algorithm>

namespace platform {

void fillBox(Bitmap& target, const ClipBox& box, const ClipBox& clip, Pixel color)
{
    const ClipBox visible = box.intersect(clip).intersect({ 0, 0, target.width(), target.height() });
    if (visible.empty())
        return;
    for (auto y = visible.top; y < visible.bottom; ++y)
        std::fill_n(target.row(static_cast<int>(y)) + visible.left, visible.width(), color);
}

void drawRectangle(Bitmap& target, const ClipBox& box, const ClipBox& clip, Pixel brush)
{
    if (box.empty())
        return;
    fillBox(target, box, clip, brush);
    // Taken from the whole box, not its visible part, so a clip edge never gets an outline. For {
    // 2, 3, 6, 8 } these are rows 3 and 7 and columns 2 and 5.
    const ClipBox outline[] = {
        { box.left, box.top, box.right, box.top + 1 },
        { box.left, box.bottom - 1, box.right, box.bottom },
        { box.left, box.top, box.left + 1, box.bottom },
        { box.right - 1, box.top, box.right, box.bottom },
    };
    for (const ClipBox& edge : outline)
        fillBox(target, edge, clip, clBlack);
}

} // namespace platform
