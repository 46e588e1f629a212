#include "Frame.h"
#include "Paint.h"
#include "Random.h"
#include "Sheets.h"

#include <cmath>

// Enemy craft and obstacles, 75 x 75, all in the same cool greys with red
// lights, lit from the upper left like the player's fighter. The enemies
// fly to the left, so their noses and guns point left.

namespace {

const QColor Outline(30, 32, 40);
const QColor RedLight(255, 70, 52);

void paintRedEye(QPainter& p, QPointF centre, double radius)
{
    paintGlow(p, centre, radius, radius,
              { { 0, QColor(255, 230, 210) }, { 0.4, RedLight }, { 1, QColor(120, 0, 0) } });
}

// A grey hexagon of six triangular panels around a hub with a red eye.
void paintHexagon(QPainter& p)
{
    const QPointF c(38, 38.5);
    const QPointF corners[6] = { { 38, 17.5 }, { 53.5, 28 }, { 53.5, 49 }, { 38, 59.5 }, { 22.5, 49 }, { 22.5, 28 } };
    // Light from the upper left: panels facing it are the brightest.
    const double lightAngle = std::atan2(-1.0, -0.8);
    for (int i = 0; i < 6; ++i) {
        QPointF a = corners[i];
        QPointF b = corners[(i + 1) % 6];
        QPointF mid = (a + b) / 2;
        double facing = std::cos(std::atan2(mid.y() - c.y(), mid.x() - c.x()) - lightAngle);
        int grey = static_cast<int>(138 + 62 * facing);
        QColor face(grey, grey + 2, grey + 10);
        QPainterPath panel = polygonPath({ c, a, b });
        QLinearGradient shade(c, mid);
        shade.setColorAt(0, face.lighter(112));
        shade.setColorAt(1, face.darker(118));
        fillOutlined(p, panel, shade, Outline, 0.9);
    }
    QPainterPath rim = polygonPath({ corners[0], corners[1], corners[2], corners[3], corners[4], corners[5] });
    p.setPen(QPen(Outline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);
    // Rivets near the corners, then the hub.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 72, 82));
    for (const QPointF& corner : corners)
        p.drawEllipse(c + (corner - c) * 0.72, 0.9, 0.9);
    fillOutlined(p, ellipsePath(c, 5.6, 5.6), vertical(33, 44, { { 0, QColor(120, 122, 132) }, { 1, QColor(46, 48, 56) } }),
                 Outline);
    paintRedEye(p, c, 3.0);
}

// A long capsule with a dark band along its middle; the lights on the band
// chase from one frame to the other.
void paintCapsule(QPainter& p, int frame)
{
    QPainterPath hull = roundedRectPath(QRectF(6.5, 22.5, 58, 28), 14);
    fillOutlined(p, hull,
                 vertical(22.5, 50.5,
                          { { 0, QColor(214, 216, 224) }, { 0.3, QColor(176, 178, 188) }, { 0.7, QColor(128, 130, 142) },
                            { 1, QColor(74, 76, 88) } }),
                 Outline);
    p.save();
    p.setClipPath(hull, Qt::IntersectClip);
    // Nose cap on the left and ribs across the hull.
    p.setPen(QPen(QColor(96, 98, 110), 0.8));
    for (double x : { 19.0, 52.0 })
        p.drawLine(QPointF(x, 22), QPointF(x, 51));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(16, 25, 38, 2.4), 1.2, 1.2);
    // The band.
    p.setBrush(vertical(33, 40.5, { { 0, QColor(52, 54, 66) }, { 1, QColor(30, 32, 40) } }));
    p.drawRect(QRectF(0, 33, 75, 7.5));
    p.setPen(QPen(QColor(150, 152, 166), 0.7));
    p.drawLine(QPointF(0, 32.8), QPointF(75, 32.8));
    p.drawLine(QPointF(0, 40.7), QPointF(75, 40.7));
    p.restore();

    // Exhaust at the rear, on the right: the capsule flies to the left.
    paintGlow(p, QPointF(63.2, 36.5), 1.8, 5.5, { { 0, QColor(255, 230, 200) }, { 0.5, QColor(255, 120, 50) }, { 1, QColor(150, 30, 10) } });

    for (int i = 0; i < 6; ++i) {
        bool lit = (i % 2) == frame - 1;
        QPointF at(16.0 + 8.0 * i, 36.75);
        if (lit)
            paintGlow(p, at, 2.0, 2.0, { { 0, QColor(255, 220, 200) }, { 0.5, RedLight }, { 1, QColor(140, 10, 6) } });
        else
            paintGlow(p, at, 1.4, 1.4, { { 0, QColor(110, 40, 36) }, { 1, QColor(60, 24, 24) } });
    }
}

// The dark block of the walls; also the foot of the gun tower.
void paintBlockFace(QPainter& p, const QRectF& block)
{
    p.setPen(Qt::NoPen);
    p.setBrush(horizontal(block.left(), block.right(),
                          { { 0, QColor(96, 98, 108) }, { 0.06, QColor(78, 80, 90) }, { 0.9, QColor(64, 66, 74) },
                            { 1, QColor(40, 42, 48) } }));
    p.drawRect(block);
    // A bevel: light along the left edge, shadow along the right.
    p.setBrush(QColor(118, 120, 130));
    p.drawRect(QRectF(block.left(), block.top(), 1.5, block.height()));
    p.setBrush(QColor(34, 36, 42));
    p.drawRect(QRectF(block.right() - 1.5, block.top(), 1.5, block.height()));
}

void paintRivets(QPainter& p, const QRectF& block)
{
    p.setPen(Qt::NoPen);
    for (double y : { block.top() + 5.0, block.bottom() - 5.0 })
        for (double x : { block.left() + 6.0, block.right() - 6.0 }) {
            p.setBrush(QColor(40, 42, 48));
            p.drawEllipse(QPointF(x + 0.4, y + 0.4), 1.3, 1.3);
            p.setBrush(QColor(116, 118, 128));
            p.drawEllipse(QPointF(x, y), 1.0, 1.0);
        }
}

// A gun tower on a dark block at the bottom of the frame, its barrel to the left.
void paintGunTower(QPainter& p)
{
    QRectF block(22, 58.5, 53, 17);
    paintBlockFace(p, block);
    p.setPen(QPen(QColor(30, 32, 38), 1));
    p.drawLine(QPointF(22, 58.5), QPointF(75, 58.5));
    paintRivets(p, QRectF(22, 58.5, 53, 22));

    // Sensor mast with a warning light.
    p.setPen(QPen(QColor(60, 62, 70), 1.4));
    p.drawLine(QPointF(55, 42), QPointF(55, 31.5));
    paintRedEye(p, QPointF(55, 30.9), 1.9);

    QPainterPath mount = polygonPath({ { 30, 59 }, { 35, 48 }, { 61, 48 }, { 66, 59 } });
    fillOutlined(p, mount, vertical(48, 59, { { 0, QColor(150, 152, 162) }, { 1, QColor(84, 86, 96) } }), Outline);

    QPainterPath barrel = roundedRectPath(QRectF(6.5, 35.8, 34, 3.6), 0.8);
    fillOutlined(p, barrel, vertical(35.8, 39.4, { { 0, QColor(170, 172, 182) }, { 1, QColor(60, 62, 70) } }), Outline);
    QPainterPath brake = roundedRectPath(QRectF(6.5, 34.6, 6, 6), 1);
    fillOutlined(p, brake, vertical(34.6, 40.6, { { 0, QColor(140, 142, 152) }, { 1, QColor(50, 52, 60) } }), Outline);

    QPainterPath dome;
    dome.moveTo(34, 49);
    dome.cubicTo(34, 38, 40, 34.5, 48, 34.5);
    dome.cubicTo(56, 34.5, 62, 38, 62, 49);
    dome.closeSubpath();
    fillOutlined(p, dome,
                 vertical(34.5, 49, { { 0, QColor(206, 208, 218) }, { 0.5, QColor(160, 162, 172) }, { 1, QColor(100, 102, 112) } }),
                 Outline);
    QPainterPath slit = roundedRectPath(QRectF(38, 39.5, 14, 2.4), 1.2);
    fillPlain(p, slit, QColor(28, 30, 36));
    paintRedEye(p, QPointF(41, 40.7), 1.3);
}

// A plain dark block, the whole height of the frame, stacking into walls.
void paintBlock(QPainter& p)
{
    QRectF block(22, 0, 53, 75);
    paintBlockFace(p, block);
    paintRivets(p, block);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(108, 110, 120));
    p.drawRect(QRectF(22, 0, 53, 1));
    p.setBrush(QColor(36, 38, 44));
    p.drawRect(QRectF(22, 74, 53, 1));
}

// A light grey armour panel of three plates with horizontal seams; panels
// stack above each other without a break in the pattern.
void paintPanel(QPainter& p)
{
    Random random(7505);
    for (int plate = 0; plate < 3; ++plate) {
        double top = plate * 25.0;
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(top, top + 25, { { 0, QColor(202, 204, 210) }, { 1, QColor(164, 166, 174) } }));
        p.drawRect(QRectF(0, top, 75, 25));
        p.setBrush(QColor(226, 228, 234));
        p.drawRect(QRectF(0, top, 75, 1));
        p.setBrush(QColor(104, 106, 116));
        p.drawRect(QRectF(0, top + 24, 75, 1));
        // Rivets along the seams, and a little wear.
        for (double x = 4.5; x < 75; x += 11)
            for (double y : { top + 3.5, top + 21.5 }) {
                p.setBrush(QColor(120, 122, 132));
                p.drawEllipse(QPointF(x + 0.3, y + 0.3), 1.0, 1.0);
                p.setBrush(QColor(232, 234, 238));
                p.drawEllipse(QPointF(x - 0.2, y - 0.2), 0.6, 0.6);
            }
        for (int scuff = 0; scuff < 4; ++scuff) {
            double x = random.between(6, 66);
            double y = random.between(top + 7, top + 17);
            p.setBrush(QColor(140, 142, 150, 110));
            p.drawRect(QRectF(x, y, random.between(3, 9), 1));
        }
    }
    // One access hatch.
    p.setPen(QPen(QColor(120, 122, 132), 0.8));
    p.setBrush(QColor(186, 188, 196));
    p.drawRoundedRect(QRectF(44.5, 31.5, 20, 12), 1.5, 1.5);
}

} // namespace

// A grey fighter with one wing swept back above its pod and one below.
void paintSweptWingFighter(QPainter& p, bool cockpit)
{
    const QColor wingFace(172, 176, 188);
    for (bool upper : { true, false }) {
        auto y = [upper](double v) { return upper ? v : 78.0 - v; };
        QPainterPath wing = polygonPath({ { 27, y(34) }, { 54, y(20.5) }, { 65.5, y(20.5) }, { 50, y(34) } });
        // The lower wing is turned away from the light.
        QColor tip = upper ? wingFace : wingFace.darker(125);
        QColor root = upper ? wingFace.darker(135) : wingFace.darker(160);
        fillOutlined(p, wing, vertical(y(20.5), y(34), { { 0, tip }, { 1, root } }), Outline);
        p.save();
        p.setClipPath(wing, Qt::IntersectClip);
        // A dark leading edge and a red band near the tip.
        QPainterPath edge = polygonPath({ { 27, y(34) }, { 54, y(20.5) }, { 57.5, y(20.5) }, { 31, y(34) } });
        fillPlain(p, edge, QColor(76, 80, 92));
        QPainterPath band = polygonPath({ { 46, y(25) }, { 56, y(20) }, { 60, y(20) }, { 50, y(25) } });
        fillPlain(p, band, QColor(196, 44, 34));
        p.restore();
        // A gun at the wing tip.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 52, 60));
        p.drawRect(QRectF(48, upper ? 21 : 55.6, 8, 1.4));
    }

    QPainterPath pod;
    pod.moveTo(10.5, 39);
    pod.cubicTo(13, 34, 22, 32.2, 32, 32.2);
    pod.lineTo(50, 33);
    pod.cubicTo(56, 33.5, 58.5, 36, 58.5, 39);
    pod.cubicTo(58.5, 42, 56, 44.5, 50, 45);
    pod.lineTo(32, 45.8);
    pod.cubicTo(22, 45.8, 13, 44, 10.5, 39);
    pod.closeSubpath();
    fillOutlined(p, pod,
                 vertical(32.2, 45.8,
                          { { 0, QColor(226, 228, 236) }, { 0.4, QColor(170, 174, 186) }, { 1, QColor(82, 86, 98) } }),
                 Outline);
    paintGlow(p, QPointF(58.8, 39), 2.6, 3.0, { { 0, QColor(255, 226, 200) }, { 0.5, QColor(255, 110, 50) }, { 1, QColor(150, 30, 10) } });

    if (cockpit) {
        fillOutlined(p, ellipsePath(QPointF(27, 38.6), 4.4, 4.4), QColor(20, 28, 52), Outline);
        paintGlow(p, QPointF(27, 38.6), 3.8, 3.8,
                  { { 0, QColor(150, 196, 240) }, { 0.6, QColor(50, 80, 130) }, { 1, QColor(20, 28, 52) } });
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 246, 255));
        p.drawEllipse(QPointF(25.6, 37.2), 1.0, 0.8);
    } else {
        QPainterPath slit = roundedRectPath(QRectF(17, 37.6, 12, 2.2), 1.1);
        fillPlain(p, slit, QColor(34, 36, 46));
        paintRedEye(p, QPointF(19, 38.7), 1.2);
    }
}

std::vector<QImage> enemyFrames()
{
    const QSize size(75, 75);
    auto frame = [&](const char* name, QRect box, const std::function<void(QPainter&)>& draw) {
        return renderFrame(name, size, { box }, draw);
    };
    return {
        frame("hexagon", QRect(QPoint(22, 17), QPoint(53, 59)), paintHexagon),
        frame("capsule 1", QRect(QPoint(6, 22), QPoint(64, 50)), [](QPainter& p) { paintCapsule(p, 1); }),
        frame("capsule 2", QRect(QPoint(6, 22), QPoint(64, 50)), [](QPainter& p) { paintCapsule(p, 2); }),
        frame("gun tower", QRect(QPoint(6, 29), QPoint(74, 74)), paintGunTower),
        frame("block", QRect(QPoint(22, 0), QPoint(74, 74)), paintBlock),
        frame("panel", QRect(QPoint(0, 0), QPoint(74, 74)), paintPanel),
        frame("fighter", QRect(QPoint(10, 20), QPoint(65, 57)), [](QPainter& p) { paintSweptWingFighter(p, false); }),
        frame("fighter with cockpit", QRect(QPoint(9, 20), QPoint(64, 57)),
              [](QPainter& p) {
                  p.translate(-1, 0);
                  paintSweptWingFighter(p, true);
              }),
    };
}
