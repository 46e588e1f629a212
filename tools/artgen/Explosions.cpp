#include "Frame.h"
#include "Paint.h"
#include "Random.h"
#include "Sheets.h"

#include <cmath>
#include <numbers>

// Explosions, 100 x 100, shown largest first: 2 is a big bright fireball,
// 1 a smaller, cooler one with smoke, 0 a small dim ember in a cloud of
// smoke. Debris flung outwards reaches the same wide box in every stage.

namespace {

const QRect BlastBox(QPoint(2, 2), QPoint(97, 97));
const QPointF Centre(50, 50);
constexpr double Pi = std::numbers::pi;

// A closed outline around `centre` whose radius wanders by `roughness`
// (a fraction of `radius`), with jagged tongues of flame.
QPainterPath raggedBlob(QPointF centre, double radius, double roughness, Random& random)
{
    const int points = 60;
    // Smooth wandering from a few random waves, plus a jagged edge.
    double phases[4];
    for (double& phase : phases)
        phase = random.between(0, 2 * Pi);
    QPainterPath path;
    for (int i = 0; i < points; ++i) {
        double a = 2 * Pi * i / points;
        double wave = 0.45 * std::sin(3 * a + phases[0]) + 0.3 * std::sin(5 * a + phases[1])
            + 0.25 * std::sin(7 * a + phases[2]);
        double jag = (i % 2 == 0 ? 1.0 : -0.6) * random.between(0.2, 1.0);
        double r = radius * (1 + roughness * (0.7 * wave + 0.5 * jag));
        QPointF p = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

struct Layer {
    double radius;
    QColor colour;
};

// Nested ragged shells of fire, outermost first.
void paintFireball(QPainter& p, const std::vector<Layer>& layers, double roughness, Random& random)
{
    for (const Layer& layer : layers) {
        QPointF offset(random.between(-1.5, 1.5), random.between(-1.5, 1.5));
        fillPlain(p, raggedBlob(Centre + offset, layer.radius, roughness, random), layer.colour);
    }
}

// Billows of brighter and darker fire inside the ball.
void paintBillows(QPainter& p, double radius, int count, const QColor& light, const QColor& dark, Random& random)
{
    for (int i = 0; i < count; ++i) {
        double a = random.between(0, 2 * Pi);
        double d = radius * std::sqrt(random.unit());
        QPointF at = Centre + QPointF(std::cos(a) * d, std::sin(a) * d);
        double r = random.between(radius * 0.12, radius * 0.3);
        QColor c = i % 3 == 0 ? dark : light;
        paintGlow(p, at, r, r, { { 0, c }, { 1, c.darker(125) } });
    }
}

void paintSmoke(QPainter& p, double from, double to, int count, Random& random)
{
    for (int i = 0; i < count; ++i) {
        double a = random.between(0, 2 * Pi);
        double d = random.between(from, to);
        QPointF at = Centre + QPointF(std::cos(a) * d, std::sin(a) * d);
        double r = random.between(5, 10);
        int grey = random.integer(44, 72);
        paintGlow(p, at, r, r * random.between(0.7, 1.0),
                  { { 0, QColor(grey + 14, grey, grey - 6) }, { 1, QColor(grey / 2 + 8, grey / 2, grey / 2 - 2) } });
    }
}

// A glowing shard of debris from `from` towards `to`, hot at its head.
void paintShard(QPainter& p, QPointF from, QPointF to, const QColor& hot, double width)
{
    QLinearGradient trail(from, to);
    trail.setColorAt(0, hot.darker(260));
    trail.setColorAt(1, hot);
    p.setPen(QPen(QBrush(trail), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

// Debris flung out in every direction; one shard in each of the four main
// directions reaches the edge of the blast box, so every stage spans it.
void paintDebris(QPainter& p, int count, const QColor& hot, double width, Random& random)
{
    for (int side = 0; side < 4; ++side) {
        double a = side * Pi / 2 + random.between(-0.05, 0.05);
        double reach = 51.5; // beyond the box; clipped to its edge
        QPointF dir(std::cos(a), std::sin(a));
        paintShard(p, Centre + dir * (reach - random.between(7, 11)), Centre + dir * reach, hot, width);
    }
    for (int i = 0; i < count; ++i) {
        double a = random.between(0, 2 * Pi);
        double d = random.between(28, 44);
        QPointF dir(std::cos(a), std::sin(a));
        paintShard(p, Centre + dir * (d - random.between(2, 6)), Centre + dir * d, hot, width * random.between(0.7, 1.1));
    }
}

void paintLargest(QPainter& p)
{
    Random random(9002);
    paintDebris(p, 10, QColor(255, 210, 120), 2.0, random);
    paintFireball(p,
                  { { 43, QColor(176, 30, 6) }, { 38, QColor(232, 84, 14) }, { 31, QColor(252, 146, 30) },
                    { 23, QColor(255, 206, 70) }, { 14, QColor(255, 246, 190) } },
                  0.2, random);
    paintBillows(p, 30, 12, QColor(255, 190, 60), QColor(226, 96, 16), random);
    paintGlow(p, Centre, 10, 10, { { 0, QColor(255, 255, 255) }, { 0.6, QColor(255, 250, 220) }, { 1, QColor(255, 226, 140) } });
}

void paintLarger(QPainter& p)
{
    Random random(9001);
    paintSmoke(p, 26, 34, 10, random);
    paintDebris(p, 12, QColor(255, 160, 60), 1.8, random);
    paintFireball(p,
                  { { 32, QColor(140, 24, 6) }, { 27, QColor(210, 70, 12) }, { 20, QColor(240, 130, 28) },
                    { 12, QColor(252, 190, 70) } },
                  0.24, random);
    paintBillows(p, 22, 9, QColor(248, 150, 40), QColor(170, 44, 10), random);
}

void paintSmallest(QPainter& p)
{
    Random random(9000);
    paintSmoke(p, 12, 30, 16, random);
    paintDebris(p, 8, QColor(210, 90, 30), 1.5, random);
    paintFireball(p, { { 18, QColor(110, 24, 8) }, { 13, QColor(176, 56, 14) }, { 7, QColor(222, 110, 30) } }, 0.28, random);
    paintBillows(p, 12, 5, QColor(200, 84, 20), QColor(96, 22, 8), random);
}

} // namespace

std::vector<QImage> explosionFrames()
{
    const QSize size(100, 100);
    return {
        renderFrame("explosion 0", size, { BlastBox }, paintSmallest),
        renderFrame("explosion 1", size, { BlastBox }, paintLarger),
        renderFrame("explosion 2", size, { BlastBox }, paintLargest),
    };
}
