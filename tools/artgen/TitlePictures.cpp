/*
 * Composes the title screen's background and its buttons. titleBackground computes the sky pixel
 * by pixel, then paints stars, enemies, the player's ship and the title over it, in that order,
 * since light added to the sky must come before the solid shapes. The ships come from the sprite
 * painting functions, enlarged through the painter's transform. Lettering is turned into paths,
 * fitted by its measured ink and finished by paintGold, which the title and the buttons share.
 * Noise and star positions start from fixed seeds, so changing a seed changes the picture.
 */
#include "Lettering.h"
#include "Noise.h"
#include "Paint.h"
#include "Random.h"
#include "Sheets.h"
#include "TitlePictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The positions and radii below are pixels of this canvas and don't follow a change of its size.
constexpr int Width = 1024;
constexpr int Height = 768;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smoothstep(double a, double b, double v)
{
    // Needs a and b to differ. A value a quarter of the way from a to b gives 0.156, halfway gives
    // 0.5.
    double t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// The gas of space: a bright green nebula at the lower right, torn by dark
// dust, and a faint violet haze at the upper left.
QImage paintSky()
{
    // Each field has its own seed so that clouds, filaments, dust and haze don't line up.
    Noise gas(31);
    Noise filaments(47);
    Noise dust(53);
    Noise haze(61);
    Noise tint(71);
    QImage sky(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sky.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            double dx = (x - 780.0) / 330.0;
            double dy = (y - 560.0) / 250.0;
            // Falls from 1 at (780, 560) to about 0.37 at 330 pixels sideways or 250 up or down.
            double near = std::exp(-(dx * dx + dy * dy));
            double cloud = gas.fractal(x * 0.0055, y * 0.0055, 6);
            // Folding the noise at 0.5 turns its middle value into crests of 1. The fourth power
            // below thins them to filaments: noise of 0.75 gives a ridge of 0.5, which counts only
            // 0.06.
            double ridge = 1.0 - std::abs(2.0 * filaments.fractal(x * 0.004 + 7.0, y * 0.004, 5) - 1.0);
            double density = near * clamp01((cloud - 0.32) * 2.6 + std::pow(ridge, 4.0) * 0.6);
            // Dust dims the gas to 0.45 at most and never removes it.
            double lanes = 0.45 + 0.55 * smoothstep(0.3, 0.62, dust.fractal(x * 0.009, y * 0.009, 5));
            density *= lanes;

            double dx2 = (x - 160.0) / 300.0;
            double dy2 = (y - 110.0) / 230.0;
            double violet = std::exp(-(dx2 * dx2 + dy2 * dy2)) * smoothstep(0.35, 0.75, haze.fractal(x * 0.006, y * 0.006, 5));

            // Thin gas is teal, dense gas green, the densest glows yellow-white.
            double hue = tint.fractal(x * 0.003, y * 0.003, 3);
            // The cube keeps the glow to thick gas: a density of 0.5 gives only 0.125.
            double dense = density * density * density;
            double r = 3 + (4 + 20 * hue) * density + 150 * dense + 46 * violet;
            double g = 5 + 150 * density + 100 * dense + 16 * violet;
            double b = 14 + (110 - 90 * hue) * density + 40 * dense + 70 * violet;
            // No term is negative, so only the upper end needs a limit; green can reach 271.
            line[x] = qRgb(static_cast<int>(std::min(255.0, r)), static_cast<int>(std::min(255.0, g)),
                           static_cast<int>(std::min(255.0, b)));
        }
    }
    return sky;
}

void paintStars(QPainter& p)
{
    // All stars draw from one sequence, so an extra draw anywhere shifts every star after it.
    Random random(2024);
    p.save();
    // Plus adds to the colours beneath, so black adds nothing. The halos and rays below can
    // therefore fade to opaque black without leaving dark edges.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        QPointF at(random.between(0, Width), random.between(0, Height));
        // The cube makes most stars faint: half of them get a shine below 0.125, which means a
        // level of at most 65 and a radius under 0.54.
        double shine = std::pow(random.unit(), 3.0);
        int level = static_cast<int>(40 + 200 * shine);
        // One star in six is bluish and one in six yellowish, on average.
        int tint = random.integer(0, 5);
        QColor c = tint == 0 ? QColor(level * 3 / 4, level * 4 / 5, level) : tint == 1 ? QColor(level, level * 9 / 10, level * 3 / 4) : QColor(level, level, level);
        p.setBrush(c);
        double r = 0.45 + 0.7 * shine;
        p.drawEllipse(at, r, r);
    }
    // A few bright stars with soft halos and rays.
    for (int i = 0; i < 18; ++i) {
        QPointF at(random.between(20, Width - 20), random.between(20, Height - 20));
        double size = random.between(4, 11);
        paintGlow(p, at, size, size, { { 0, QColor(220, 230, 255) }, { 0.25, QColor(90, 100, 140) }, { 1, QColor(0, 0, 0) } });
        QLinearGradient ray(at - QPointF(size * 2.2, 0), at + QPointF(size * 2.2, 0));
        ray.setColorAt(0, QColor(0, 0, 0));
        ray.setColorAt(0.5, QColor(170, 180, 220));
        ray.setColorAt(1, QColor(0, 0, 0));
        p.setBrush(ray);
        p.drawRect(QRectF(at.x() - size * 2.2, at.y() - 0.6, size * 4.4, 1.2));
        QLinearGradient upright(at - QPointF(0, size * 1.6), at + QPointF(0, size * 1.6));
        upright.setColorAt(0, QColor(0, 0, 0));
        upright.setColorAt(0.5, QColor(150, 160, 200));
        upright.setColorAt(1, QColor(0, 0, 0));
        p.setBrush(upright);
        p.drawRect(QRectF(at.x() - 0.6, at.y() - size * 1.6, 1.2, size * 3.2));
    }
    p.restore();
}

// Gold lettering with a dark rim, a soft glow behind it and a shine along the top.
void paintGold(QPainter& p, const QPainterPath& letters, double glowWidth, double rim)
{
    QRectF ink = letters.boundingRect();
    p.save();
    p.setBrush(Qt::NoBrush);
    // The strokes narrow from the full glow width to a quarter of it, and where they overlap their
    // faint alpha adds up, so the glow is strongest next to the letters.
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(QColor(255, 190, 60, 16), glowWidth * i / 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(letters);
    }
    // Shifts only the shadow; the restore below brings the painter back before the letters
    // themselves are drawn.
    p.translate(rim * 0.9, rim * 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(letters);
    p.restore();

    p.setPen(QPen(QColor(74, 38, 6), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(vertical(ink.top(), ink.bottom(),
                        { { 0, QColor(255, 250, 206) }, { 0.38, QColor(250, 210, 96) }, { 0.52, QColor(214, 146, 36) },
                          { 0.7, QColor(240, 188, 72) }, { 1, QColor(150, 86, 14) } }));
    p.drawPath(letters);
}

void paintTitle(QPainter& p)
{
    QFont font = boldSerifFont(false);
    font.setLetterSpacing(QFont::PercentageSpacing, 106);
    QPainterPath path;
    path.addText(0, 0, font, "VANTOR");
    QRectF ink = path.boundingRect();
    // Upper right, as wide as the space beside the enemy fighter allows.
    const QRectF target(486, 62, 490, 118);
    // The smaller ratio keeps the lettering inside the target both ways. Since the path is
    // measured and scaled, the font's own size doesn't matter.
    double scale = std::min(target.width() / ink.width(), target.height() / ink.height());
    QTransform fit;
    // The last call acts first: the ink moves to the origin, is scaled, then lands with its right
    // edge at 976 and its top at 62.
    fit.translate(target.right() - ink.width() * scale, target.top());
    fit.scale(scale, scale);
    fit.translate(-ink.left(), -ink.top());
    QPainterPath letters = fit.map(path);
    paintGold(p, letters, 26, 3.2);

    // A thin gold rule with a diamond under the title.
    QRectF under = letters.boundingRect();
    double y = under.bottom() + 22;
    double mid = under.center().x();
    p.setPen(Qt::NoPen);
    p.setBrush(horizontal(under.left(), under.right(),
                          { { 0, QColor(120, 80, 20, 0) }, { 0.5, QColor(240, 196, 90) }, { 1, QColor(120, 80, 20, 0) } }));
    p.drawRect(QRectF(under.left(), y - 1, under.width(), 2));
    fillOutlined(p, polygonPath({ { mid, y - 7 }, { mid + 7, y }, { mid, y + 7 }, { mid - 7, y } }),
                 vertical(y - 7, y + 7, { { 0, QColor(255, 240, 180) }, { 1, QColor(190, 120, 30) } }),
                 QColor(74, 38, 6), 1.5);
}

// A green bolt as the enemies fire them, at any size.
void paintBolt(QPainter& p, QPointF from, QPointF to, double width)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Strokes of 4, 3 and 2 times the width add up to a halo that brightens towards the bolt.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(QColor(20, 120, 40, 60), width * (1 + i), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    }
    p.restore();
    p.setPen(QPen(QColor(70, 230, 90), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(230, 255, 230), width * 0.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

// Enemy fighters at the upper left, diving after the player's fighter and
// firing ahead of them.
void paintEnemies(QPainter& p)
{
    struct Pursuer {
        // Where the sprite's point (10, 39) lands on the canvas; rotation and mirroring turn about
        // it.
        QPointF nose;
        double scale;
        double angle; // of the heading, clockwise from straight right
    };
    // The larger fighter comes last, so it would cover the smaller one where they meet.
    const Pursuer pursuers[] = { { { 476, 372 }, 1.4, 24 }, { { 262, 196 }, 3.4, 22 } };
    for (const Pursuer& pursuer : pursuers) {
        p.save();
        p.translate(pursuer.nose);
        p.rotate(pursuer.angle);
        // Mirrored: in play the fighters fly to the left, here to the right.
        p.scale(-pursuer.scale, pursuer.scale);
        p.translate(-10, -39);
        paintSweptWingFighter(p, true);
        p.restore();

        // The canvas's y runs downwards, so plain cosine and sine match the painter's clockwise
        // rotation and the bolts lie on the fighter's heading.
        double a = pursuer.angle * std::numbers::pi / 180;
        QPointF heading(std::cos(a), std::sin(a));
        // At scale 3.4 a step is 54.4 pixels, which puts the bolts about 54 to 120 and 185 to 250
        // pixels ahead of the nose.
        double step = 16 * pursuer.scale;
        paintBolt(p, pursuer.nose + heading * step, pursuer.nose + heading * step * 2.2, 1.2 * pursuer.scale);
        paintBolt(p, pursuer.nose + heading * step * 3.4, pursuer.nose + heading * step * 4.6, 1.2 * pursuer.scale);
    }
}

void paintPlayer(QPainter& p)
{
    const double scale = 4.3;
    // The top left corner of the ship's 100 x 100 frame, not of its hull; the hull's centre line
    // lies at 408 + 50 * 4.3 = 623.
    const QPointF origin(584, 408);
    // Exhaust light thrown behind the engines.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    paintGlow(p, origin + QPointF(0, 50 * scale), 90, 46, { { 0, QColor(140, 40, 20) }, { 1, QColor(0, 0, 0) } });
    // These are the flame centres used in paintEngines, so a change there has to be made here too.
    for (double y : { 47.2, 52.8 })
        paintGlow(p, origin + QPointF(-14, y * scale), 60, 9, { { 0, QColor(255, 150, 90) }, { 0.4, QColor(160, 40, 20) }, { 1, QColor(0, 0, 0) } });
    p.restore();
    p.save();
    p.translate(origin);
    p.scale(scale, scale);
    // Frame 1 has the longest flames and the brightest beacons.
    paintPlayerShip(p, 1);
    p.restore();
}

} // namespace

QImage titleBackground()
{
    QImage picture = paintSky();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintStars(p);
    paintEnemies(p);
    paintPlayer(p);
    paintTitle(p);
    p.end();
    return picture;
}

QImage titleButtonPicture(const QImage& background, const QRect& place, const QString& word)
{
    QImage picture = background.copy(place).convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // An alpha of 196 lets about 23 percent of the background show through.
    p.fillRect(picture.rect(), QColor(2, 4, 12, 196));
    QRectF frame = QRectF(picture.rect()).adjusted(5.5, 5.5, -5.5, -5.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 160, 60), 2.4));
    p.drawRoundedRect(frame, 10, 10);
    p.setPen(QPen(QColor(150, 100, 30), 1.0));
    p.drawRoundedRect(frame.adjusted(5, 5, -5, -5), 6, 6);

    // The same letter height for both words, centred on the capitals.
    QFont font = boldSerifFont(false);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    QPainterPath path;
    path.addText(0, 0, font, word);
    // The scale and the vertical place come from a capital B instead of the word, so a letter
    // reaching below the baseline neither shrinks the word nor pushes it up.
    QPainterPath capital;
    capital.addText(0, 0, font, "B");
    const double capitalHeight = 44.0;
    double scale = capitalHeight / capital.boundingRect().height();
    QRectF ink = path.boundingRect();
    QTransform fit;
    fit.translate(picture.width() / 2.0 - ink.width() * scale / 2, picture.height() / 2.0 - capitalHeight / 2);
    fit.scale(scale, scale);
    fit.translate(-ink.left(), -capital.boundingRect().top());
    paintGold(p, fit.map(path), 14, 2.4);
    p.end();
    return picture;
}

QImage titlePreview(const QImage& background, const QImage& play, const QImage& exit)
{
    // A copy, so that the caller's background stays without buttons.
    QImage screen = background.copy();
    QPainter p(&screen);
    // Each button lands where its piece of background should have been cut, so the starry ground
    // runs on across its edge.
    p.drawImage(PlayPlace.topLeft(), play);
    p.drawImage(ExitPlace.topLeft(), exit);
    return screen;
}
