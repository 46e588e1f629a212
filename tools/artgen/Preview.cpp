/*
 * Arranges finished sprite frames on one picture for judging them by eye. framesPreview goes over
 * the sheets twice, first to measure the canvas and then to draw, so both passes must skip and
 * space alike. scenePreview picks frames by fixed index and therefore needs filled sheets, for
 * instance at least eight enemies and three shots; what is drawn later covers what came before.
 */
#include "Preview.h"

#include <QPainter>

QImage framesPreview(const SpriteSheets& sheets, int scale)
{
    const std::vector<const std::vector<QImage>*> rows = { &sheets.tiles, &sheets.ship, &sheets.shots,
                                                           &sheets.enemies, &sheets.explosions, &sheets.messages };
    const int gap = 8;
    int width = 0;
    int height = gap;
    for (const auto* row : rows) {
        if (row->empty())
            continue;
        // Three frames 100 wide at scale 2 need 8 + 3 * 208 = 632 pixels.
        int w = gap;
        for (const QImage& frame : *row)
            w += frame.width() * scale + gap;
        width = std::max(width, w);
        // The first frame's height stands for the whole row, so the frames of a sheet should be
        // equally high.
        height += row->front().height() * scale + gap;
    }
    QImage preview(width, height, QImage::Format_ARGB32);
    preview.fill(QColor(46, 52, 64));
    QPainter p(&preview);
    int y = gap;
    for (const auto* row : rows) {
        if (row->empty())
            continue;
        int x = gap;
        for (const QImage& frame : *row) {
            QRect place(x, y, frame.width() * scale, frame.height() * scale);
            // The dark panel shows through transparent pixels and so reveals the full extent of
            // the frame.
            p.fillRect(place, QColor(24, 26, 34));
            p.drawImage(place, frame);
            x += place.width() + gap;
        }
        y += row->front().height() * scale + gap;
    }
    return preview;
}

QImage scenePreview(const SpriteSheets& s)
{
    QImage scene(1300, 800, QImage::Format_ARGB32);
    scene.fill(Qt::white);
    QPainter p(&scene);
    const int scroll = -40;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 12; ++c)
            p.drawImage(c * 100 + scroll, r * 100, s.tiles[0]);

    const QPoint ship(60, 330);
    p.drawImage(ship, s.ship[1]);
    // The bolts sit 235, 315, 395 and 475 pixels right of the ship's corner.
    for (int i = 0; i < 4; ++i)
        p.drawImage(ship + QPoint(75 + 40 * (i + 2) * 2, 35), s.shots[0]);
    p.drawImage(ship + QPoint(75 + 180, 35), s.shots[2]);

    struct Enemy {
        int frame;
        QPoint at;
    };
    const Enemy enemies[] = { { 0, { 640, 120 } }, { 0, { 730, 170 } }, { 1, { 820, 420 } }, { 2, { 900, 470 } },
                              { 6, { 560, 560 } },  { 7, { 660, 600 } }, { 6, { 980, 260 } }, { 3, { 1060, 350 } },
                              { 4, { 1060, 425 } }, { 4, { 1060, 500 } }, { 5, { 1083, 575 } }, { 5, { 1083, 650 } },
                              { 4, { 1060, 725 } } };
    for (const Enemy& e : enemies) {
        p.drawImage(e.at, s.enemies[e.frame]);
        if (e.frame == 1 || e.frame == 6 || e.frame == 3)
            for (int k = 1; k <= 2; ++k)
                p.drawImage(e.at + QPoint(-90 * k, 20), s.shots[1]);
    }
    p.drawImage(QPoint(440, 200), s.explosions[2]);
    p.drawImage(QPoint(780, 300), s.explosions[1]);
    p.drawImage(QPoint(360, 470), s.explosions[0]);

    // Health bar and torpedo gauge as the game draws them.
    p.setPen(Qt::black);
    p.setBrush(QColor(127, 255, 0));
    // The outline adds a pixel each way, so 799 x 19 covers 800 x 20.
    p.drawRect(24, 748, 1024 - 24 - 1 - 200, 768 - 748 - 1);
    p.setBrush(QColor(0, 0, 255));
    // The cells start at 275, 350 and so on up to 575; with its outline each is 75 wide, so
    // neighbours touch.
    for (int i = 1; i <= 5; ++i)
        p.drawRect(200 + 75 * i, 700, 74, 29);
    p.drawImage(QPoint(350, 300), s.messages[0]);
    return scene;
}
