#include "Frame.h"
#include "Paint.h"
#include "Sheets.h"

// The player's fighter, nose to the right: a long pale hull, a gun pod on a
// strut above and below it, and two engines glowing red at the rear. The
// frames animate the engine flames, the blinking beacons on the gun pods and
// the glow at the gun muzzles.

namespace {

// The fighter's body lies in this box in every frame; the beacons and muzzle
// glows of frames 1 and 2 reach a little beyond it.
const QRect BodyBox(QPoint(0, 37), QPoint(91, 62));
const QRect LitBox(QPoint(0, 35), QPoint(94, 63));

const QColor Outline(58, 50, 42);
const QColor HullLight(232, 220, 196);
const QColor HullMid(190, 176, 152);
const QColor HullDark(116, 102, 84);
const QColor Seam(128, 114, 96);

void paintStrut(QPainter& p, bool upper)
{
    // Mirrored about the hull's centre line, y = 50.
    auto y = [upper](double v) { return upper ? v : 100.0 - v; };
    QPainterPath strut = polygonPath({ { 30, y(45.5) }, { 41, y(41) }, { 60, y(41) }, { 53, y(45.5) } });
    fillOutlined(p, strut,
                 vertical(y(41), y(45.5), { { 0, QColor(178, 164, 140) }, { 1, QColor(128, 114, 96) } }), Outline);
}

void paintGun(QPainter& p, bool upper)
{
    double top = upper ? 37.5 : 58.5;
    QPainterPath pod = roundedRectPath(QRectF(38, top, 31, 4), 1.8);
    fillOutlined(p, pod,
                 vertical(top, top + 4, { { 0, QColor(214, 202, 180) }, { 0.5, QColor(164, 150, 128) }, { 1, QColor(104, 92, 78) } }),
                 Outline);
    QPainterPath barrel = roundedRectPath(QRectF(68, top + 0.8, 23.5, 2.4), 0.8);
    fillOutlined(p, barrel, vertical(top + 0.8, top + 3.2, { { 0, QColor(150, 150, 150) }, { 1, QColor(66, 64, 62) } }),
                 QColor(40, 38, 36));
    // Muzzle collar and cooling rings.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 46, 44));
    p.drawRect(QRectF(86.5, top + 0.6, 1.2, 2.8));
    p.drawRect(QRectF(75, top + 0.8, 1, 2.4));
}

void paintHull(QPainter& p)
{
    QPainterPath hull;
    hull.moveTo(8, 45.2);
    hull.lineTo(18, 44);
    hull.lineTo(72, 44);
    hull.cubicTo(80, 45, 86, 47.5, 90.5, 50);
    hull.cubicTo(86, 52.5, 80, 55, 72, 56);
    hull.lineTo(18, 56);
    hull.lineTo(8, 54.8);
    hull.closeSubpath();
    fillOutlined(p, hull,
                 vertical(44, 56, { { 0, HullLight }, { 0.35, QColor(210, 197, 172) }, { 0.62, HullMid }, { 1, HullDark } }),
                 Outline);

    p.save();
    p.setClipPath(hull, Qt::IntersectClip);
    p.setPen(QPen(Seam, 0.7));
    p.drawLine(QPointF(14, 50.5), QPointF(82, 50.5));
    for (double x : { 24.0, 40.0, 66.0 })
        p.drawLine(QPointF(x, 44.5), QPointF(x, 55.5));
    // A rust-red band behind the cockpit, and an air intake below it.
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(44, 56, { { 0, QColor(196, 70, 48) }, { 1, QColor(110, 30, 22) } }));
    p.drawRect(QRectF(30, 44, 5, 12));
    p.setBrush(QColor(60, 54, 48));
    p.drawRoundedRect(QRectF(44, 52, 12, 2.4), 1, 1);
    p.restore();

    QPainterPath canopy;
    canopy.moveTo(54, 44.6);
    canopy.cubicTo(58, 41.2, 68, 41, 78, 45);
    canopy.closeSubpath();
    fillOutlined(p, canopy,
                 vertical(41.2, 45, { { 0, QColor(170, 216, 246) }, { 0.5, QColor(70, 120, 180) }, { 1, QColor(24, 40, 76) } }),
                 Outline, 0.8);
    p.setPen(QPen(QColor(240, 250, 255), 0.7));
    p.drawLine(QPointF(60, 42.6), QPointF(66, 42.1));
}

void paintEngines(QPainter& p, int frame)
{
    for (double top : { 45.0, 50.6 }) {
        QPainterPath nozzle = roundedRectPath(QRectF(4, top, 8, 4.4), 1.2);
        fillOutlined(p, nozzle, vertical(top, top + 4.4, { { 0, QColor(120, 110, 100) }, { 1, QColor(44, 40, 38) } }), Outline);
    }
    // Flame length and heat flicker from frame to frame.
    const double lengths[] = { 5.2, 7.6, 6.3 };
    const double heights[] = { 2.2, 2.7, 2.45 };
    const QColor cores[] = { QColor(255, 210, 170), QColor(255, 248, 225), QColor(255, 228, 190) };
    for (double centreY : { 47.2, 52.8 })
        paintGlow(p, QPointF(4.2, centreY), lengths[frame], heights[frame],
                  { { 0, cores[frame] }, { 0.35, QColor(255, 120, 60) }, { 0.7, QColor(232, 34, 22) }, { 1, QColor(140, 8, 6) } });
}

void paintBeacons(QPainter& p, int frame)
{
    QColor light = frame == 1 ? QColor(255, 70, 56) : QColor(176, 36, 28);
    QColor core = frame == 1 ? QColor(255, 240, 230) : QColor(255, 140, 120);
    for (double y : { 36.6, 63.4 })
        paintGlow(p, QPointF(50, y), 2.1, 2.1, { { 0, core }, { 0.5, light }, { 1, light.darker(160) } });
    QColor heat = frame == 1 ? QColor(255, 110, 80) : QColor(230, 80, 50);
    for (double y : { 39.5, 60.5 })
        paintGlow(p, QPointF(92.6, y), 3.0, 1.5, { { 0, QColor(255, 236, 220) }, { 0.55, heat }, { 1, heat.darker(170) } });
}

} // namespace

void paintPlayerShip(QPainter& p, int frame)
{
    p.save();
    p.setClipRect(BodyBox, Qt::IntersectClip);
    paintStrut(p, true);
    paintStrut(p, false);
    paintGun(p, true);
    paintGun(p, false);
    paintHull(p);
    paintEngines(p, frame);
    p.restore();
    if (frame != 0)
        paintBeacons(p, frame);
}

std::vector<QImage> playerShipFrames()
{
    std::vector<QImage> frames;
    for (int frame = 0; frame < 3; ++frame) {
        QRect box = frame == 0 ? BodyBox : LitBox;
        frames.push_back(renderFrame("ship frame " + std::to_string(frame), QSize(100, 100), { box },
                                     [frame](QPainter& p) { paintPlayerShip(p, frame); }));
    }
    return frames;
}
