#include "Frame.h"
#include "Random.h"
#include "Sheets.h"

#include <cstdlib>

namespace {

constexpr int TileSize = 100;
constexpr int StarCount = 11;
const QColor StarGrey(135, 135, 135);

struct Star {
    int x;
    int y;
    bool wide; // two pixels side by side
    bool tall; // two pixels one above the other
};

// Distance between two points of the tile as it repeats in both directions.
int wrappedDistance(int a, int b)
{
    int d = std::abs(a - b);
    return d > TileSize / 2 ? TileSize - d : d;
}

bool farFromAll(const std::vector<Star>& stars, int x, int y)
{
    for (const Star& s : stars)
        if (wrappedDistance(s.x, x) < 9 && wrappedDistance(s.y, y) < 9)
            return false;
    return true;
}

} // namespace

// Black with eleven small grey stars. Stars keep apart, also across the
// edges where tiles meet, so each stays a separate dot on screen.
std::vector<QImage> backgroundTileFrames()
{
    Random random(1101);
    std::vector<Star> stars;
    while (static_cast<int>(stars.size()) < StarCount) {
        int x = random.integer(0, TileSize - 2);
        int y = random.integer(0, TileSize - 2);
        if (!farFromAll(stars, x, y))
            continue;
        int shape = random.integer(0, 3);
        stars.push_back({ x, y, shape == 1, shape == 2 });
    }

    QImage tile(TileSize, TileSize, QImage::Format_ARGB32);
    tile.fill(QColor(0, 0, 0));
    for (const Star& s : stars) {
        tile.setPixelColor(s.x, s.y, StarGrey);
        if (s.wide)
            tile.setPixelColor(s.x + 1, s.y, StarGrey);
        if (s.tall)
            tile.setPixelColor(s.x, s.y + 1, StarGrey);
    }
    return { tile };
}
