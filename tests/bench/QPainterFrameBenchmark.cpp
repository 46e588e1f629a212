/*
 * Converts the form's image lists to QImages once, then times composing the worst-case world with
 * QPainter. Each pass paints background, player, shots, enemies with blasts, and status shapes
 * onto a back buffer, then draws that buffer onto a larger window image. The world is only read,
 * so each pass paints the same frame.
 */
#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

// The worst-case frame as a Qt programmer would compose it: each sprite a
// QImage with an alpha channel, drawn with QPainter::drawImage onto a QImage
// back buffer, which is then drawn onto the window's image.

namespace {

QImage toQImage(const platform::MaskedPicture& frame)
{
    // A picture without transparent pixels gets a format without alpha, which Qt can copy instead
    // of blending.
    const bool opaque = std::all_of(frame.opaque.begin(), frame.opaque.end(), [](std::uint8_t o) { return o != 0; });
    QImage image(frame.width, frame.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < frame.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < frame.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x);
            // Transparent pixels become 0 in all four bytes, since a premultiplied colour may not
            // exceed its alpha. Opaque ones get alpha 255.
            line[x] = frame.opaque[i] != 0 ? (0xFF000000u | frame.pixels[i]) : 0u;
        }
    }
    return image;
}

// Keeps the list's order, so a sprite's frame number is also its index here.
std::vector<QImage> toQImages(const platform::ImageList& list)
{
    std::vector<QImage> images;
    for (int i = 0; i < list.count(); ++i)
        images.push_back(toQImage(list.frame(i)));
    return images;
}

// Draws nothing for an index outside the list, negative ones included, as the vector access itself
// is unchecked.
void drawIfPresent(QPainter& painter, const std::vector<QImage>& images, std::int32_t x, std::int32_t y, int index)
{
    if (index >= 0 && index < static_cast<int>(images.size()))
        painter.drawImage(QPoint(x, y), images[static_cast<std::size_t>(index)]);
}

void BM_QPainterWorstCase(benchmark::State& state)
{
    BenchWorld world(BenchWorld::Load::WorstCase);
    const std::vector<QImage> tiles = toQImages(Form1->ImageList1);
    const std::vector<QImage> ships = toQImages(Form1->VantorList);
    const std::vector<QImage> shots = toQImages(Form1->ShootList);
    const std::vector<QImage> enemies = toQImages(Form1->TIEList);
    const std::vector<QImage> blasts = toQImages(Form1->BamList);
    QImage backBuffer(1300, 800, QImage::Format_RGB32);
    backBuffer.fill(Qt::white);
    QImage window(1920, 1080, QImage::Format_RGB32);
    window.fill(QColor(240, 240, 240));

    for (auto _ : state) {
        QPainter painter(&backBuffer);
        // Draws the same tile 96 times at steps of 100 pixels, with columns starting from x = -20
        // to 1080 and rows from y = 0 to 700.
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 12; ++column)
                painter.drawImage(QPoint(column * 100 - 20, row * 100), tiles[0]);
        drawIfPresent(painter, ships, Player.X, Player.Y, Player.Frame);
        for (int i = 1; i <= PlayerShotCount; ++i)
            if (Shots[i].Active == 1)
                drawIfPresent(painter, shots, Shots[i].X, Shots[i].Y, Shots[i].Frame);
        for (int i = 1; i <= EnemyShotCount; ++i)
            if (EnemyShots[i].Active == 1)
                drawIfPresent(painter, shots, EnemyShots[i].X, EnemyShots[i].Y, EnemyShots[i].Frame);
        for (int i = 1; i <= EnemyCount; ++i) {
            const TEnemy& enemy = Enemies[i];
            drawIfPresent(painter, enemies, enemy.X, enemy.Y, enemy.Frame);
            drawIfPresent(painter, blasts, enemy.X, enemy.Y, 2);
        }
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0, 255, 0));
        // The one-pixel outline adds a pixel to each dimension, so 999 by 19 covers 1000 by 20.
        painter.drawRect(24, 748, 999, 19);
        painter.setBrush(QColor(0, 0, 255));
        // The boxes start at x = 275 and end with the one at 650; with the outline each is 75
        // wide, so neighbours touch.
        for (int i = 1; i <= 6; ++i)
            painter.drawRect(200 + 75 * i, 700, 74, 29);
        // Finishes painting on the back buffer before it becomes the source of the next drawing.
        painter.end();

        QPainter windowPainter(&window);
        windowPainter.drawImage(QPoint(0, 0), backBuffer);
        windowPainter.end();
        benchmark::DoNotOptimize(window.constBits());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_QPainterWorstCase)->Unit(benchmark::kMicrosecond);
