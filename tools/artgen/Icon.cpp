#include "Icon.h"

#include "Paint.h"
#include "Random.h"
#include "Sheets.h"

#include <cmath>

namespace {

// The tile, drawn in a 256-unit square and scaled to each size.
constexpr double Unit = 256.0;
const QRectF Tile(8, 8, 240, 240);
constexpr double Corner = 44;

void paintSpace(QPainter& p)
{
    QPainterPath tile;
    tile.addRoundedRect(Tile, Corner, Corner);
    QLinearGradient depth(0, Tile.top(), 0, Tile.bottom());
    depth.setColorAt(0, QColor(10, 18, 40));
    depth.setColorAt(1, QColor(4, 6, 16));
    fillPlain(p, tile, depth);

    p.save();
    p.setClipPath(tile);
    // The nebula of the title screen, teal shading to yellow-green, low at the right.
    paintGlow(p, QPointF(196, 206), 120, 90,
              { { 0, QColor(150, 190, 70, 170) }, { 0.45, QColor(30, 120, 110, 110) }, { 1, QColor(0, 40, 60, 0) } });
    Random random(0x1C0Bu);
    for (int i = 0; i < 34; ++i) {
        QPointF at(random.between(Tile.left(), Tile.right()), random.between(Tile.top(), Tile.bottom()));
        double radius = random.between(0.8, 2.4);
        int light = random.integer(150, 255);
        paintGlow(p, at, radius, radius, { { 0, QColor(light, light, 255) }, { 1, QColor(light, light, 255, 0) } });
    }
    p.restore();

    p.setPen(QPen(QColor(110, 140, 190), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Tile.adjusted(1.5, 1.5, -1.5, -1.5), Corner - 1.5, Corner - 1.5);
}

void paintFighter(QPainter& p)
{
    // The fighter's frame is 100 x 100 with the ship across its middle, nose to
    // the right; turned 30 degrees to climb, it spans the tile.
    p.save();
    p.translate(Unit / 2, Unit / 2);
    p.rotate(-30);
    const double scale = 2.35;
    p.scale(scale, scale);
    p.translate(-48, -50);
    paintPlayerShip(p, 1);
    p.restore();
}

} // namespace

QImage gameIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / Unit, size / Unit);
    paintSpace(p);
    paintFighter(p);
    p.end();
    return icon;
}
