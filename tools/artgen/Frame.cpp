/*
 * Turns a drawing callback into a finished 1-bit sprite frame and checks that it fills its boxes.
 * renderFrame joins the boxes into one clip region, paints through paintPicture, cuts the result
 * with toOneBit and then measures each box with drawnBounds. Measuring follows the cut, so edge
 * pixels too faint to survive it do not count as drawn. sheetOf lays frames out in a row.
 */
#include "Frame.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The colour of empty space behind the sprites, for blending their edges.
constexpr int SpaceRed = 4;
constexpr int SpaceGreen = 4;
constexpr int SpaceBlue = 10;

std::string describe(const QRect& r)
{
    if (r.isNull())
        return "nothing";
    return "columns " + std::to_string(r.left()) + "-" + std::to_string(r.right()) + ", rows " + std::to_string(r.top())
        + "-" + std::to_string(r.bottom());
}

} // namespace

QImage paintPicture(QSize size, const QRegion& clip, const std::function<void(QPainter&)>& draw)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(clip);
    draw(painter);
    // The painter must let go of the picture before it is returned.
    painter.end();
    return picture;
}

QImage toOneBit(const QImage& painted)
{
    QImage source = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            int alpha = qAlpha(in[x]);
            if (alpha < OpaqueFrom) {
                out[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Premultiplied colours already carry their alpha, so only the background's share is
            // added. At alpha 110 the rest is 145, which adds 10 * 145 / 255 = 5 to blue; at 109
            // the pixel is masked.
            int rest = 255 - alpha;
            out[x] = qRgba(std::min(255, qRed(in[x]) + SpaceRed * rest / 255),
                           std::min(255, qGreen(in[x]) + SpaceGreen * rest / 255),
                           std::min(255, qBlue(in[x]) + SpaceBlue * rest / 255), 255);
        }
    }
    return result;
}

QRect drawnBounds(const QImage& picture, const QRect& within)
{
    QRect bounds;
    // Keeps pixel() within the picture; an empty overlap skips the loops and leaves the result
    // null.
    QRect area = within.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage renderFrame(const std::string& name, QSize size, const std::vector<QRect>& boxes,
                   const std::function<void(QPainter&)>& draw)
{
    QRegion clip;
    for (const QRect& box : boxes)
        clip += box;
    QImage frame = toOneBit(paintPicture(size, clip, draw));

    // The clip trims paint that passes a box's edge, so a mismatch here means that the paint fell
    // short.
    for (const QRect& box : boxes) {
        QRect drawn = drawnBounds(frame, box);
        if (drawn != box)
            throw std::runtime_error(name + ": drawn area is " + describe(drawn) + " instead of " + describe(box));
    }
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qAlpha(frame.pixel(x, y)) != 0 && !clip.contains(QPoint(x, y)))
                throw std::runtime_error(name + ": drawn outside its area at " + std::to_string(x) + ", "
                                         + std::to_string(y));
    return frame;
}

// Needs at least one frame, as the first sets the height; a taller one after it would lose its
// lower rows.
QImage sheetOf(const std::vector<QImage>& frames)
{
    int width = 0;
    for (const QImage& frame : frames)
        width += frame.width();
    QImage sheet(width, frames.front().height(), QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    // Copies each pixel with its alpha instead of blending it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int x = 0;
    for (const QImage& frame : frames) {
        painter.drawImage(x, 0, frame);
        x += frame.width();
    }
    return sheet;
}
