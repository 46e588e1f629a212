/*
 * Draws one picture of a level: a strip with time running to the right, and below it shrunk frames
 * of play. The strip is computed from the enemy table alone, from start positions and speeds,
 * while the frames are copied from the back buffer during a run. drawPreview loads the level,
 * sorts the wanted moments, sizes the picture through PreviewLayout, paints the strip and then
 * flies to the last wanted tick. Loading has to come first, since the enemy table and its count
 * are globals.
 */
#include "leveltool/Preview.h"

#include "autopilot/Flight.h"
#include "leveltool/Simulation.h"
#include "leveltool/StartLevel.h"
#include "platform/component/Error.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace leveltool {

namespace {

using platform::Pixel;
using platform::rgb;
using L = PreviewLayout;

constexpr Pixel Background = rgb(10, 12, 28);
constexpr Pixel StripSpace = rgb(20, 24, 52);
constexpr Pixel TenSeconds = rgb(44, 50, 88);
constexpr Pixel Minute = rgb(90, 98, 150);
constexpr Pixel LevelEnd = rgb(255, 214, 64);
constexpr Pixel WallColor = rgb(120, 128, 150);
constexpr Pixel GunLine = rgb(235, 60, 50);
constexpr Pixel Unseen = rgb(255, 0, 255);

constexpr std::int64_t DrawLeft = -100;
constexpr std::int64_t DrawRight = 1300;
constexpr std::int64_t BandLeft = 100;
constexpr std::int64_t BandRight = 900;
constexpr std::int32_t ShotBelowEnemy = 20;

// Division rounded up, for a positive b: 7 by 3 gives 3. A distance of zero or less gives 0,
// already reached.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    return a <= 0 ? 0 : (a + b - 1) / b;
}

void fill(platform::Bitmap& to, int left, int top, int width, int height, Pixel color)
{
    // Clipped to the bitmap, so callers may pass a rectangle that hangs over an edge. When it lies
    // wholly to one side, x1 does not exceed x0 and the max below makes the span empty.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, to.width()), y1 = std::min(top + height, to.height());
    for (int y = y0; y < y1; ++y)
        std::fill(to.row(y) + x0, to.row(y) + std::max(x0, x1), color);
}

// One picture pixel for each Shrink x Shrink block: the mean of its opaque
// pixels, drawn where at least half of the block is opaque.
void drawShrunk(platform::Bitmap& to, const platform::MaskedPicture& picture, int left, int top)
{
    for (int by = 0; by < picture.height / L::Shrink; ++by) {
        for (int bx = 0; bx < picture.width / L::Shrink; ++bx) {
            int red = 0, green = 0, blue = 0, count = 0;
            for (int y = by * L::Shrink; y < (by + 1) * L::Shrink; ++y)
                for (int x = bx * L::Shrink; x < (bx + 1) * L::Shrink; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
                    if (!picture.opaque[i])
                        continue;
                    red += platform::redOf(picture.pixels[i]);
                    green += platform::greenOf(picture.pixels[i]);
                    blue += platform::blueOf(picture.pixels[i]);
                    ++count;
                }
            // Fewer than 8 opaque pixels of 16 leave what is underneath showing. This also keeps
            // count above zero for the divisions below.
            if (count * 2 < L::Shrink * L::Shrink)
                continue;
            const int x = left + bx, y = top + by;
            if (x >= 0 && y >= 0 && x < to.width() && y < to.height())
                to.setPixel(x, y, rgb(red / count, green / count, blue / count));
        }
    }
}

void drawFrame(platform::Bitmap& to, const platform::Bitmap& frame, int left, int top)
{
    // Reads the top-left 1300 by 800 pixels of the frame, so it must be at least that large.
    for (int by = 0; by < L::FrameHeight; ++by) {
        for (int bx = 0; bx < L::FrameWidth; ++bx) {
            int red = 0, green = 0, blue = 0;
            for (int y = by * L::Shrink; y < (by + 1) * L::Shrink; ++y)
                for (int x = bx * L::Shrink; x < (bx + 1) * L::Shrink; ++x) {
                    const Pixel p = frame.pixel(x, y);
                    red += platform::redOf(p);
                    green += platform::greenOf(p);
                    blue += platform::blueOf(p);
                }
            constexpr int n = L::Shrink * L::Shrink;
            to.setPixel(left + bx, top + by, rgb(red / n, green / n, blue / n));
        }
    }
}

// An interval of 0 still counts as armed; a negative one does not.
bool armed(const TEnemy& e)
{
    return e.FireInterval >= 0 && e.ShotDamage != 0;
}

// Ships that neither fire nor chase, entering side by side: a wall.
std::vector<bool> wallBlocks(const std::vector<TEnemy>& enemies)
{
    // The first pass counts such ships by entering tick and speed, the second marks those in
    // groups of three or more. Ships at 1500 and 1495 with speed -10 share a group, as both take
    // 20 ticks to come inside 1300.
    std::map<std::pair<std::int64_t, std::int32_t>, int> columns;
    auto key = [](const TEnemy& e) { return std::make_pair(enteringTick(e.X, e.SpeedX), e.SpeedX); };
    auto still = [](const TEnemy& e) { return !armed(e) && e.TrackSpeed == 0 && e.SpeedY == 0; };
    for (const TEnemy& e : enemies)
        if (still(e))
            ++columns[key(e)];
    std::vector<bool> blocks;
    // Ships of one speed that never enter share tick -1 and would otherwise pass for a wall.
    for (const TEnemy& e : enemies)
        blocks.push_back(still(e) && enteringTick(e.X, e.SpeedX) >= 0 && columns[key(e)] >= 3);
    return blocks;
}

// Paints in layers, later calls covering earlier ones: space, gun lines, enemies, and trimEdges
// last. It holds references, so the bitmap and the layout must outlive it.
class StripPainter {
public:
    StripPainter(platform::Bitmap& to, const PreviewLayout& layout)
        : m_to(to)
        , m_layout(layout)
    {
    }

    void space()
    {
        fill(m_to, m_layout.stripLeft(), m_layout.stripTop(), m_layout.stripWidth(), L::StripHeight, StripSpace);
        for (std::int32_t t = 0; t <= m_layout.ticks; t += 10 * L::TicksPerSecond)
            fill(m_to, x(t), m_layout.stripTop(), 1, L::StripHeight, t % (60 * L::TicksPerSecond) == 0 ? Minute : TenSeconds);
        fill(m_to, x(m_layout.ticks), m_layout.stripTop(), 1, L::StripHeight, LevelEnd);
    }

    // The heights an armed ship fires along while it is inside the band
    // where enemies fire; dotted where the ship chases the player's height.
    void gunLine(const TEnemy& e)
    {
        if (!armed(e) || e.SpeedX >= 0)
            return;
        const std::int64_t speed = -std::int64_t { e.SpeedX };
        // For a ship at 1500 with speed -10, first is 600 / 10 = 60, when it reaches 900, and last
        // is 1401 / 10 rounded up, 141, when it has passed 100. The level's end caps last.
        const std::int64_t first = ceilDiv(std::int64_t { e.X } - BandRight, speed);
        const std::int64_t last = std::min<std::int64_t>(ceilDiv(std::int64_t { e.X } - BandLeft + 1, speed), m_layout.ticks);
        const std::int64_t height = (std::int64_t { e.Y } + ShotBelowEnemy) / L::Shrink;
        if (height < 0 || height >= L::StripHeight)
            return;
        // A chasing ship's line has three ticks drawn and three left out, counted from tick 0.
        for (std::int64_t t = first; t <= last; ++t)
            if (e.TrackSpeed == 0 || t / 3 % 2 == 0)
                fill(m_to, x(static_cast<std::int32_t>(t)), y(height), 1, 2, GunLine);
    }

    void enemy(const TEnemy& e, bool wall, const platform::ImageList& pictures)
    {
        // The ship's column is the tick it enters at. The tests below also bound both values, so
        // the narrowing casts lose nothing.
        const std::int64_t entering = enteringTick(e.X, e.SpeedX);
        const std::int64_t top = std::int64_t { e.Y } / L::Shrink;
        if (entering < 0 || entering > m_layout.ticks || top <= -L::EnemySize || top >= L::StripHeight)
            return;
        const int left = x(static_cast<std::int32_t>(entering));
        if (wall)
            fill(m_to, left, y(top), L::EnemySize, L::EnemySize, WallColor);
        if (e.Frame < pictures.count()) {
            drawShrunk(m_to, pictures.frame(e.Frame), left, y(top));
        } else {
            fill(m_to, left, y(top), L::EnemySize, 1, Unseen);
            fill(m_to, left, y(top) + L::EnemySize - 1, L::EnemySize, 1, Unseen);
            fill(m_to, left, y(top), 1, L::EnemySize, Unseen);
            fill(m_to, left + L::EnemySize - 1, y(top), 1, L::EnemySize, Unseen);
        }
    }

    // Pictures near the edges are cut to the strip.
    void trimEdges()
    {
        // The left side needs no trimming, since no ship is drawn at a tick below 0. On the right
        // the strip has 18 spare columns, so only a wider picture entering near the end is cut.
        fill(m_to, 0, 0, m_to.width(), m_layout.stripTop(), Background);
        fill(m_to, 0, m_layout.stripTop() + L::StripHeight, m_to.width(), L::Gap, Background);
        fill(m_to, m_layout.stripLeft() + m_layout.stripWidth(), 0, L::Margin * 2, m_layout.stripTop() + L::StripHeight, Background);
    }

private:
    int x(std::int32_t tick) const { return m_layout.stripLeft() + tick; }
    int y(std::int64_t height) const { return m_layout.stripTop() + static_cast<int>(height); }

    platform::Bitmap& m_to;
    const PreviewLayout& m_layout;
};


} // namespace

// From 1500 at -15 it takes 200 / 15 rounded up, 14 ticks, to arrive at 1290. A ship outside the
// window that stands still or flies away falls through to -1. The 64-bit copies keep the
// subtractions and the negation from overflowing.
std::int64_t enteringTick(std::int32_t x, std::int32_t speedX)
{
    const std::int64_t from = x;
    const std::int64_t speed = speedX;
    if (DrawLeft <= from && from <= DrawRight)
        return 0;
    if (from > DrawRight && speed < 0)
        return ceilDiv(from - DrawRight, -speed);
    if (from < DrawLeft && speed > 0)
        return ceilDiv(DrawLeft - from, speed);
    return -1;
}

PreviewLayout::PreviewLayout(std::int32_t ticks, std::size_t frames)
    : ticks(ticks)
    , frames(frames)
{
}

// Leaves room for a ship entering at the last tick, and for one whole frame when the level is very
// short.
int PreviewLayout::stripWidth() const
{
    return std::max<int>(ticks + EnemySize, FrameWidth);
}

// A row of n frames has n - 1 gaps, so one gap is added before dividing: a strip of 658 holds 666
// / 333 = 2.
int PreviewLayout::framesPerRow() const
{
    return std::max(1, (stripWidth() + Gap) / (FrameWidth + Gap));
}

int PreviewLayout::width() const
{
    return stripWidth() + 2 * Margin;
}

// Rows are rounded up: 5 frames at 2 a row take 3 rows, and the height is 8 + 200 + 3 * 208 + 8 =
// 840.
int PreviewLayout::height() const
{
    const int rows = static_cast<int>((frames + static_cast<std::size_t>(framesPerRow()) - 1) / static_cast<std::size_t>(framesPerRow()));
    return Margin + StripHeight + rows * (Gap + FrameHeight) + Margin;
}

int PreviewLayout::frameLeft(std::size_t i) const
{
    return Margin + static_cast<int>(i % static_cast<std::size_t>(framesPerRow())) * (FrameWidth + Gap);
}

int PreviewLayout::frameTop(std::size_t i) const
{
    return Margin + StripHeight + Gap + static_cast<int>(i / static_cast<std::size_t>(framesPerRow())) * (FrameHeight + Gap);
}

Preview drawPreview(const std::string& path, std::vector<double> moments,
                    const std::function<void(std::int64_t, std::int64_t)>& watch)
{
    Preview preview;
    GameRun run;
    startLevelFile(run, path);
    preview.ticks = expectedTicks();
    // Ships sit at 1 to EnemyCount in the table; the copy counts from 0, in step with walls below.
    const std::vector<TEnemy> enemies(&Enemies[1], &Enemies[1] + EnemyCount);

    if (moments.empty())
        for (std::int32_t s = 10; s * L::TicksPerSecond <= preview.ticks; s += 10)
            moments.push_back(s);
    std::vector<std::int32_t> frameTicks;
    for (const double s : moments) {
        // Rounded to the nearest tick: 1.26 s is 25.2, so tick 25. A moment that rounds to tick 0
        // goes to missed as well.
        const auto tick = static_cast<std::int64_t>(std::llround(s * L::TicksPerSecond));
        if (tick >= 1 && tick <= preview.ticks) {
            preview.frames.push_back(s);
            frameTicks.push_back(static_cast<std::int32_t>(tick));
        } else {
            preview.missed.push_back(s);
        }
    }

    const PreviewLayout layout(preview.ticks, frameTicks.size());
    preview.picture = std::make_unique<platform::Bitmap>(layout.width(), layout.height());
    platform::Bitmap& picture = *preview.picture;
    fill(picture, 0, 0, picture.width(), picture.height(), Background);

    StripPainter strip(picture, layout);
    strip.space();
    for (const TEnemy& e : enemies)
        strip.gunLine(e);
    const std::vector<bool> walls = wallBlocks(enemies);
    for (std::size_t i = 0; i < enemies.size(); ++i)
        strip.enemy(enemies[i], walls[i], run.form().TIEList);
    strip.trimEdges();

    if (frameTicks.empty())
        return preview;
    const std::int32_t lastFrame = *std::max_element(frameTicks.begin(), frameTicks.end());
    std::int32_t played = 0;
    // Runs after each tick of either flight. The loop goes on after a match, so two moments that
    // round to one tick both get their frame.
    auto capture = [&](std::int32_t tick) {
        played = tick;
        for (std::size_t i = 0; i < frameTicks.size(); ++i)
            if (frameTicks[i] == tick)
                drawFrame(picture, *BackBuffer, layout.frameLeft(i), layout.frameTop(i));
        if (watch)
            watch(tick, lastFrame);
    };
    const Flight flight = flyWithAutopilot(run, lastFrame, capture);
    // A lost ship stops the frame tick; the level goes on to its end without it.
    if (!flight.ended && played < lastFrame) {
        // capture overwrites played, so the ticks already done are kept apart: with 300 done, tick
        // 1 of the second flight becomes 301.
        const std::int32_t before = played;
        flyUnattended(run, lastFrame - before, [&](std::int32_t tick) { capture(before + tick); });
    }
    return preview;
}

} // namespace leveltool
