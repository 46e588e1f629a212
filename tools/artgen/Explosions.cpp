#include "Frame.h"
#include "Noise.h"
#include "Random.h"
#include "Sheets.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

// Explosions, 100 x 100, shown largest first: 2 is a big white-hot fireball,
// 1 a smaller, cooler one in smoke, 0 a small dim ember in a cloud of smoke.
// Debris flung outwards reaches the same wide box in every stage.

namespace {

const QRect BlastBox(QPoint(2, 2), QPoint(97, 97));
const QPointF Centre(50, 50);
constexpr double Pi = std::numbers::pi;

struct Stage {
    double radius;    // of the fire, before its edge is torn up
    double heat;      // 1 reaches white at the core; lower stages are cooler
    double smoke;     // how much smoke surrounds the fire, 0 for none
    std::uint32_t seed;
};

// The colour of fire at a heat from 0 (its dark red rim) to 1 (white).
QColor fireColour(double heat)
{
    struct Stop {
        double at;
        int r, g, b;
    };
    static const Stop stops[] = { { 0.0, 96, 12, 4 },     { 0.14, 176, 32, 6 },   { 0.32, 236, 92, 14 },
                                  { 0.52, 255, 160, 40 }, { 0.72, 255, 220, 110 }, { 0.9, 255, 250, 214 },
                                  { 1.0, 255, 255, 255 } };
    heat = std::clamp(heat, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (heat <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            double t = (heat - a.at) / (b.at - a.at);
            return QColor(static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
                          static_cast<int>(a.b + (b.b - a.b) * t));
        }
    return QColor(255, 255, 255);
}

// The fire and its smoke, pixel by pixel: heat falls from the centre to a
// rim torn up by turbulence, and billows of smoke lie around it.
QImage fireField(const Stage& stage)
{
    Noise turbulence(stage.seed);
    Noise grain(stage.seed + 1);
    Noise smoke(stage.seed + 2);
    QImage field(100, 100, QImage::Format_ARGB32);
    field.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            double dx = x + 0.5 - Centre.x();
            double dy = y + 0.5 - Centre.y();
            double d = std::hypot(dx, dy);
            double torn = turbulence.fractal(x / 13.0, y / 13.0, 4);
            double reach = stage.radius * (0.72 + 0.55 * torn);
            double heat = 1.0 - d / reach;
            if (heat > 0) {
                double flicker = 0.7 + 0.6 * grain.fractal(x / 5.0, y / 5.0, 3);
                field.setPixelColor(x, y, fireColour(std::pow(heat, 0.75) * flicker * stage.heat));
                continue;
            }
            if (stage.smoke <= 0)
                continue;
            double ring = std::exp(-std::pow((d - stage.radius * 1.15) / (stage.radius * 0.5), 2));
            double puff = smoke.fractal(x / 9.0, y / 9.0, 4) * ring * stage.smoke;
            if (puff > 0.34) {
                // Darker in the thick of it, and lit orange close to the fire.
                double shade = std::clamp(1.0 - (puff - 0.34) * 3.0, 0.0, 1.0);
                double lit = std::exp((reach - d) / 5.0);
                int grey = static_cast<int>(24 + 30 * shade);
                field.setPixelColor(x, y,
                                    QColor(std::min(255, static_cast<int>(grey + 10 + 90 * lit)),
                                           std::min(255, static_cast<int>(grey + 2 + 30 * lit)), grey - 4));
            }
        }
    return field;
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
void paintDebris(QPainter& p, int count, const QColor& hot, double width, double from, Random& random)
{
    for (int side = 0; side < 4; ++side) {
        double a = side * Pi / 2 + random.between(-0.06, 0.06);
        QPointF dir(std::cos(a), std::sin(a));
        double reach = 51.5; // beyond the box; its edge clips the shard
        paintShard(p, Centre + dir * (reach - random.between(8, 12)), Centre + dir * reach, hot, width);
    }
    for (int i = 0; i < count; ++i) {
        double a = random.between(0, 2 * Pi);
        double d = random.between(from, 45);
        QPointF dir(std::cos(a), std::sin(a));
        paintShard(p, Centre + dir * (d - random.between(2, 6)), Centre + dir * d, hot, width * random.between(0.7, 1.1));
    }
}

void paintStage(QPainter& p, const Stage& stage, const QColor& debris, double debrisWidth)
{
    Random random(stage.seed);
    p.drawImage(0, 0, fireField(stage));
    paintDebris(p, 10, debris, debrisWidth, stage.radius + 4, random);
}

} // namespace

std::vector<QImage> explosionFrames()
{
    const QSize size(100, 100);
    return {
        renderFrame("explosion 0", size, { BlastBox },
                    [](QPainter& p) { paintStage(p, { 21, 0.5, 1.0, 900 }, QColor(210, 90, 30), 1.5); }),
        renderFrame("explosion 1", size, { BlastBox },
                    [](QPainter& p) { paintStage(p, { 33, 0.8, 0.8, 910 }, QColor(255, 160, 60), 1.8); }),
        renderFrame("explosion 2", size, { BlastBox },
                    [](QPainter& p) { paintStage(p, { 44, 1.05, 0, 920 }, QColor(255, 214, 130), 2.0); }),
    };
}
