#pragma once

#include "platform/ClipBox.h"
#include "platform/Color.h"

namespace platform {

class Bitmap;

// Fills the part of `box` inside `clip` and the target with one colour.
void fillBox(Bitmap& target, const ClipBox& box, const ClipBox& clip, Pixel color);

// A box filled with `brush` and outlined in black, one pixel wide, on its
// outermost columns and rows; only the part inside `clip` and the target.
void drawRectangle(Bitmap& target, const ClipBox& box, const ClipBox& clip, Pixel brush);

} // namespace platform
