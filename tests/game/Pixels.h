#pragma once

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ImageList.h"

#include <cstdint>

// True when every drawn pixel of the frame, placed at (x, y), is on the bitmap
// as the frame has it: the frame was drawn there last. The frame must lie
// wholly inside the bitmap.
bool showsFrame(const platform::Bitmap& bitmap, const platform::ImageList& list, int index, int x, int y);

// True when the rectangle of `a` equals the same rectangle of `b`.
bool sameArea(const platform::Bitmap& a, const platform::Bitmap& b, int left, int top, int right, int bottom);

// The background tile's pixel at (x, y) of the back buffer for the current
// ScrollX, for x left of the tiles' right end.
platform::Pixel backgroundPixel(const platform::ImageList& tiles, std::int32_t scrollX, int x, int y);
