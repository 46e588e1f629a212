#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <functional>
#include <string>
#include <vector>

// Sprite frames are painted smoothly, then cut to the game's 1-bit masks:
// a pixel at least this opaque is drawn, anything fainter is masked.
inline constexpr int OpaqueFrom = 110;

// Paints a transparent picture of `size` with anti-aliasing, clipped to `clip`.
QImage paintPicture(QSize size, const QRegion& clip, const std::function<void(QPainter&)>& draw);

// The 1-bit form of a painted picture: alpha 255 or 0. Partly covered edge
// pixels that stay are blended against the near-black of space, which is
// what the game draws them on, so edges still look smooth at game size.
QImage toOneBit(const QImage& painted);

// The smallest rectangle holding every drawn pixel of `picture` inside
// `within`; null when there is none.
QRect drawnBounds(const QImage& picture, const QRect& within);

// Paints one frame, cuts it to 1 bit and checks that the drawn pixels of each
// part fill exactly its box (columns and rows inclusive) and that nothing is
// drawn outside the boxes. Throws std::runtime_error naming `name` otherwise.
QImage renderFrame(const std::string& name, QSize size, const std::vector<QRect>& boxes,
                   const std::function<void(QPainter&)>& draw);

// The frames side by side, left to right.
QImage sheetOf(const std::vector<QImage>& frames);
