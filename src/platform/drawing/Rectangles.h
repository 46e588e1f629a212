#pragma once

#include "platform/drawing/ClipRect.h"
#include "platform/drawing/Color.h"

namespace platform {

class Bitmap;

// Fills the part of `bounds` inside `clip` and the target with one colour.
void fillArea(Bitmap& target, const ClipRect& bounds, const ClipRect& clip, Pixel color);

// A rectangle filled with `brush` and outlined in black, one pixel wide, on its
// outermost columns and rows; only the part inside `clip` and the target.
void drawRectangle(Bitmap& target, const ClipRect& bounds, const ClipRect& clip, Pixel brush);

} // namespace platform
