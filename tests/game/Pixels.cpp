/*
 * Compares what was drawn with what the game's pictures hold. Two checks read bitmaps pixel by
 * pixel and give up at the first difference; a third function works out which background colour a
 * scrolled tiling shows at a point. None of them keeps state.
 */
#include "Pixels.h"

#include <cstddef>

bool showsFrame(const platform::Bitmap& bitmap, const platform::ImageList& list, int index, int x, int y)
{
    const platform::MaskedPicture& frame = list.frame(index);
    // A frame without a single opaque pixel gives false; otherwise it would count as shown
    // anywhere.
    bool anyDrawn = false;
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(column);
            if (frame.opaque[i] == 0)
                continue;
            anyDrawn = true;
            if (bitmap.pixel(x + column, y + row) != frame.pixels[i])
                return false;
        }
    }
    return anyDrawn;
}

bool sameArea(const platform::Bitmap& a, const platform::Bitmap& b, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, so an empty rectangle counts as equal.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

platform::Pixel backgroundPixel(const platform::ImageList& tiles, std::int32_t scrollX, int x, int y)
{
    const platform::MaskedPicture& tile = tiles.frame(0);
    // The % operator keeps the sign of its left side, so the width is added before a second %:
    // with x 0, ScrollX 30 and a width of 100, -30 becomes 70. The row has no such step, so y must
    // not be negative.
    const int column = ((x - scrollX) % tile.width + tile.width) % tile.width;
    const int row = y % tile.height;
    return tile.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(tile.width) + static_cast<std::size_t>(column)];
}
