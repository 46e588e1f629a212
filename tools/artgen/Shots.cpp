/*
 * Paints the three shot frames, each inside boxes that shotFrames hands both to renderFrame and to
 * the painting function. The bolts are rounded bars with a vertical gradient for the body and a
 * thinner horizontal one for the core, which sits nearer the head. The torpedo is built in layers,
 * with the round head last so that it hides the blunt ends of the streak and flare.
 */
#include "Frame.h"
#include "Paint.h"
#include "Sheets.h"

// Shots, 60 x 30: the player's twin laser bolts (they leave the two guns of
// the fighter), the enemies' short green bolt and the player's torpedo.

namespace {

// One red bolt filling `box`, with a white-hot core; brightest at its head on the right.
void paintRedBolt(QPainter& p, const QRect& box)
{
    // The body overhangs its box slightly: a 31 x 9 box gives 32.2 x 9.8, with ends rounded at
    // radius 4.9.
    QRectF body(box.left() - 0.6, box.top() - 0.4, box.width() + 1.2, box.height() + 0.8);
    double h = body.height();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(body.top(), body.bottom(),
                        { { 0, QColor(120, 0, 0) }, { 0.22, QColor(230, 24, 18) }, { 0.5, QColor(255, 120, 96) },
                          { 0.78, QColor(230, 24, 18) }, { 1, QColor(120, 0, 0) } }));
    p.drawRoundedRect(body, h / 2, h / 2);

    double coreHeight = h * 0.3;
    // The core starts 5 pixels in from the tail but stops 3 short of the head.
    QRectF core(body.left() + 5, body.center().y() - coreHeight / 2, body.width() - 8, coreHeight);
    p.setBrush(horizontal(core.left(), core.right(),
                          { { 0, QColor(255, 150, 130) }, { 0.5, QColor(255, 236, 228) }, { 1, QColor(255, 255, 255) } }));
    p.drawRoundedRect(core, coreHeight / 2, coreHeight / 2);
}

void paintLaser(QPainter& p, const QRect& upper, const QRect& lower)
{
    paintRedBolt(p, upper);
    paintRedBolt(p, lower);
}

// The enemies' bolt flies to the left: its head, on the left, is the brightest.
void paintGreenBolt(QPainter& p, const QRect& box)
{
    QRectF body(box.left() - 0.6, box.top() - 0.4, box.width() + 1.2, box.height() + 0.8);
    double h = body.height();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(body.top(), body.bottom(),
                        { { 0, QColor(0, 90, 20) }, { 0.25, QColor(30, 200, 50) }, { 0.5, QColor(150, 255, 150) },
                          { 0.75, QColor(30, 200, 50) }, { 1, QColor(0, 90, 20) } }));
    p.drawRoundedRect(body, h / 2, h / 2);
    // Here the head is on the left, so the margins swap: 2.5 pixels at the left, 6.5 at the right.
    QRectF core(body.left() + 2.5, body.center().y() - 1.3, body.width() - 9, 2.6);
    p.setBrush(horizontal(core.left(), core.right(), { { 0, QColor(250, 255, 245) }, { 1, QColor(120, 240, 120) } }));
    p.drawRoundedRect(core, 1.3, 1.3);
}

// An orange streak narrowing to the left, with a white-hot head on the right.
void paintTorpedo(QPainter& p, const QRect& box)
{
    double midY = box.top() + box.height() / 2.0;
    // QRect::right() is the last pixel inside, so the true edge lies one further. For the
    // torpedo's box this gives right 55, radius 7.4 and a head centred at (48, 15).
    double right = box.right() + 1.0;
    double headRadius = box.height() / 2.0 + 0.4;
    QPointF head(right + 0.4 - headRadius, midY);

    QPainterPath streak;
    streak.moveTo(box.left() - 0.8, midY - 1.1);
    // The control points at 14 and 30 are frame coordinates, not relative to the box, so moving
    // the box means moving them too.
    streak.cubicTo(14, midY - 2.2, 30, midY - 4.2, head.x() - 2, midY - 5.3);
    streak.lineTo(head.x() - 2, midY + 5.3);
    streak.cubicTo(30, midY + 4.2, 14, midY + 2.2, box.left() - 0.8, midY + 1.1);
    streak.closeSubpath();
    fillPlain(p, streak,
              horizontal(box.left(), head.x(),
                         { { 0, QColor(150, 30, 0) }, { 0.4, QColor(236, 96, 12) }, { 0.8, QColor(255, 170, 40) },
                           { 1, QColor(255, 220, 120) } }));
    // The flare ends where it began, so it needs no closing line.
    QPainterPath flare;
    flare.moveTo(10, midY);
    flare.cubicTo(24, midY - 1.2, 34, midY - 2, head.x(), midY - 2.4);
    flare.lineTo(head.x(), midY + 2.4);
    flare.cubicTo(34, midY + 2, 24, midY + 1.2, 10, midY);
    fillPlain(p, flare, horizontal(10, head.x(), { { 0, QColor(255, 150, 40) }, { 1, QColor(255, 240, 190) } }));

    paintGlow(p, head, headRadius, headRadius,
              { { 0, QColor(255, 255, 255) }, { 0.38, QColor(255, 252, 220) }, { 0.7, QColor(255, 196, 70) },
                { 1, QColor(236, 112, 20) } });
}

} // namespace

std::vector<QImage> shotFrames()
{
    // QRect takes both corners as inside: (0, 0) to (30, 8) is 31 x 9 pixels.
    const QRect upperBolt(QPoint(0, 0), QPoint(30, 8));
    const QRect lowerBolt(QPoint(0, 22), QPoint(30, 29));
    const QRect green(QPoint(17, 12), QPoint(42, 19));
    const QRect torpedo(QPoint(0, 8), QPoint(54, 21));
    const QSize size(60, 30);
    // The order is the frame index that users of the sheet rely on; scenePreview takes 0 as laser,
    // 1 as enemy shot and 2 as torpedo.
    return {
        renderFrame("laser", size, { upperBolt, lowerBolt }, [&](QPainter& p) { paintLaser(p, upperBolt, lowerBolt); }),
        renderFrame("enemy shot", size, { green }, [&](QPainter& p) { paintGreenBolt(p, green); }),
        renderFrame("torpedo", size, { torpedo }, [&](QPainter& p) { paintTorpedo(p, torpedo); }),
    };
}
