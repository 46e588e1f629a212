#include "Pixels.h"
#include "WorldFixture.h"

#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Canvas;

// One picture the tick draws on the back buffer.
enum class Layer { Background, Ship, PlayerShot, Torpedo, EnemyShot, ShipLoss, Enemy, Explosion, Bar, Gauge };

struct Placed {
    Layer layer;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Every layer of one tick, bottom first as the tick must draw them; `pair`
// names the two overlapping layers whose order the case is about.
struct OrderCase {
    const char* what;
    std::vector<Placed> layers;
    std::pair<std::size_t, std::size_t> pair;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c)
{
    return out << c.what;
}

// The first slot of the pool that no shot is using.
template <typename Pool>
TShoot& freeSlot(Pool& pool)
{
    for (TShoot& shot : pool)
        if (shot.Active == 0)
            return shot;
    throw std::logic_error("no free shot slot");
}

// Puts the object into the world so that this tick draws it at its place.
// Shots do no damage, and enemies keep still and away from the ship, so that
// nothing but the pictures' order decides what is seen.
void place(const Placed& p)
{
    switch (p.layer) {
    case Layer::Ship:
        Player.X = p.x;
        Player.Y = p.y;
        break;
    case Layer::PlayerShot:
    case Layer::Torpedo:
        freeSlot(Shots) = TShoot { .X = p.x, .Y = p.y, .SpeedX = 40, .Frame = std::uint8_t(p.layer == Layer::Torpedo ? 2 : 0), .Active = 1 };
        break;
    case Layer::EnemyShot:
        freeSlot(EnemyShots) = TShoot { .X = p.x, .Y = p.y, .SpeedX = -30, .Frame = 1, .Active = 1 };
        break;
    case Layer::ShipLoss:
        Player.Health = 0;
        break;
    case Layer::Enemy:
    case Layer::Explosion: {
        ++EnemyCount;
        TEnemy& enemy = Enemies[EnemyCount];
        enemy = TEnemy { .X = p.x, .Y = p.y, .Health = 100 };
        GiveStartState(enemy);
        // Destroyed before this tick: only its first explosion image is drawn.
        if (p.layer == Layer::Explosion) {
            enemy.Health = 0;
            enemy.Alive = 0;
        }
        break;
    }
    case Layer::Background:
    case Layer::Bar:
    case Layer::Gauge:
        break;
    }
}

// Draws the layer as the tick should have, from the world after the tick.
void draw(const Placed& p, Canvas& canvas)
{
    switch (p.layer) {
    case Layer::Background:
        for (int y = 0; y < BackBufferHeight; y += 100)
            for (int x = ScrollX; x < BackBufferWidth; x += 100)
                Form1->ImageList1.draw(canvas, x, y, 0);
        break;
    case Layer::Ship:
        Form1->VantorList.draw(canvas, Player.X, Player.Y, Player.Frame);
        break;
    case Layer::PlayerShot:
        Form1->ShootList.draw(canvas, p.x, p.y, 0);
        break;
    case Layer::Torpedo:
        Form1->ShootList.draw(canvas, p.x, p.y, 2);
        break;
    case Layer::EnemyShot:
        Form1->ShootList.draw(canvas, p.x, p.y, 1);
        break;
    case Layer::ShipLoss:
        Form1->BamList.draw(canvas, Player.X, Player.Y, 2);
        Form1->MessageList.draw(canvas, 350, 300, 1);
        break;
    case Layer::Enemy:
        Form1->TIEList.draw(canvas, p.x, p.y, 0);
        break;
    case Layer::Explosion:
        Form1->BamList.draw(canvas, p.x, p.y, 2);
        break;
    case Layer::Bar:
        canvas.brush.color = platform::rgb(Player.BarRed, Player.BarGreen, Player.BarBlue);
        canvas.rectangle(24, 748, 24 + 10 * Player.Health, 768);
        break;
    case Layer::Gauge:
        canvas.brush.color = platform::rgb(0, 0, 255);
        for (int i = 1; i <= Player.Torpedoes; ++i)
            canvas.rectangle(200 + 75 * i, 700, 275 + 75 * i, 730);
        break;
    }
}

// The whole frame: the back buffer as it was, then the layers in the given
// order.
void compose(Bitmap& frame, Bitmap& before, const std::vector<Placed>& layers)
{
    const platform::Rect all { 0, 0, BackBufferWidth, BackBufferHeight };
    Canvas& canvas = frame.canvas();
    canvas.copyRect(all, before.canvas(), all);
    for (const Placed& p : layers)
        draw(p, canvas);
}

class DrawingOrderTest : public WorldFixture, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(DrawingOrderTest, LaterLayersCoverEarlierOnes)
{
    const OrderCase& c = GetParam();
    // Not the first frame, which a ship drawn without its own would show.
    Player.Frame = 1;
    for (const Placed& p : c.layers)
        place(p);
    Bitmap before(BackBufferWidth, BackBufferHeight);
    const platform::Rect all { 0, 0, BackBufferWidth, BackBufferHeight };
    before.canvas().copyRect(all, backBuffer().canvas(), all);

    tick();

    Bitmap expected(BackBufferWidth, BackBufferHeight);
    compose(expected, before, c.layers);
    std::vector<Placed> reordered = c.layers;
    std::swap(reordered[c.pair.first], reordered[c.pair.second]);
    Bitmap wrongOrder(BackBufferWidth, BackBufferHeight);
    compose(wrongOrder, before, reordered);
    ASSERT_FALSE(sameArea(expected, wrongOrder, 0, 0, BackBufferWidth, BackBufferHeight))
        << "the two layers do not overlap where they differ";

    EXPECT_TRUE(sameArea(backBuffer(), expected, 0, 0, BackBufferWidth, BackBufferHeight));
}

using L = Layer;

INSTANTIATE_TEST_SUITE_P(Layers, DrawingOrderTest,
    ::testing::Values(
        OrderCase { "ship over the background", { { L::Background }, { L::Ship, 400, 300 }, { L::Bar }, { L::Gauge } }, { 0, 1 } },
        OrderCase { "player shot over the ship", { { L::Background }, { L::Ship, 400, 300 }, { L::PlayerShot, 430, 330 }, { L::Bar }, { L::Gauge } }, { 1, 2 } },
        OrderCase { "player shots in slot order",
            { { L::Background }, { L::Ship, 30, 200 }, { L::PlayerShot, 600, 400 }, { L::Torpedo, 580, 395 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "enemy shot over a player shot",
            { { L::Background }, { L::Ship, 30, 200 }, { L::PlayerShot, 600, 400 }, { L::EnemyShot, 590, 390 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "the ship's loss over an enemy shot",
            { { L::Background }, { L::Ship, 30, 550 }, { L::EnemyShot, 400, 330 }, { L::ShipLoss }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "an enemy over the ship's loss",
            { { L::Background }, { L::Ship, 30, 550 }, { L::ShipLoss }, { L::Enemy, 380, 320 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "an explosion over an earlier enemy",
            { { L::Background }, { L::Ship, 30, 200 }, { L::Enemy, 600, 450 }, { L::Explosion, 620, 460 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "an enemy over an earlier explosion",
            { { L::Background }, { L::Ship, 30, 200 }, { L::Explosion, 600, 450 }, { L::Enemy, 620, 460 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "the bar over an enemy", { { L::Background }, { L::Ship, 30, 200 }, { L::Enemy, 800, 720 }, { L::Bar }, { L::Gauge } }, { 2, 3 } },
        OrderCase { "the gauge over an enemy", { { L::Background }, { L::Ship, 30, 200 }, { L::Enemy, 500, 660 }, { L::Bar }, { L::Gauge } }, { 2, 4 } },
        OrderCase { "the bar over an explosion", { { L::Background }, { L::Ship, 30, 200 }, { L::Explosion, 800, 700 }, { L::Bar }, { L::Gauge } }, { 2, 3 } }));

// The ship at its place with its current frame of animation, wherever the
// controls have taken it.
struct ShipCase {
    std::int32_t x;
    std::int32_t y;
    std::uint8_t frame;
};

std::ostream& operator<<(std::ostream& out, const ShipCase& c)
{
    return out << "(" << c.x << ", " << c.y << ") frame " << int { c.frame };
}

class ShipDrawTest : public WorldFixture, public ::testing::WithParamInterface<ShipCase> { };

TEST_P(ShipDrawTest, IsDrawnAtItsPlaceWithItsFrame)
{
    const ShipCase& c = GetParam();
    Player.X = c.x;
    Player.Y = c.y;
    Player.Frame = c.frame;

    tick();

    for (std::uint8_t frame = 0; frame < 3; ++frame)
        EXPECT_EQ(showsFrame(backBuffer(), Form1->VantorList, frame, c.x, c.y), frame == c.frame) << "frame " << int { frame };
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->VantorList, c.frame, c.x + 10, c.y));
    EXPECT_FALSE(showsFrame(backBuffer(), Form1->VantorList, c.frame, c.x, c.y + 10));
}

INSTANTIATE_TEST_SUITE_P(Places, ShipDrawTest,
    ::testing::Values(ShipCase { 30, 200, 0 }, ShipCase { 0, 0, 1 }, ShipCase { 910, 590, 2 }, ShipCase { 470, 330, 1 }));

} // namespace
