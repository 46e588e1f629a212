/*
 * Records frames through the same drawing path each time, hands them to a Motion and checks where
 * named pictures land when it composes the window between or beyond those frames. A picture moves
 * only if its name ties it to one in the frame before; otherwise it stays where the newest frame
 * put it. Phase -1 is the frame before, 0 the newest and 1 a further move of the same size. Most
 * tests give the phase directly, so the clock matters only for the spacing of frames.
 */
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DeferredDrawing.h"
#include "platform/drawing/DrawList.h"
#include "platform/drawing/ImageList.h"
#include "platform/drawing/Motion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// Frames recorded as the game records them, handed to a Motion by the
// window's canvas, and composed at a phase on the window.

namespace {

using platform::Bitmap;
using platform::MotionMode;
using platform::Pixel;
using platform::PictureId;

constexpr int Width = 400;
constexpr int Height = 60;
constexpr int Side = 10;
constexpr Pixel Ground = 0xFF000000u;
constexpr Pixel Paint = 0xFF00FF00u;
constexpr PictureId Enemy { 3, 1 };
constexpr PictureId Shot { 5, 1 };
// The next shot to take Shot's slot.
constexpr PictureId NextShot { 5, 1, 0, 1 };

struct Sprite {
    PictureId id;
    std::int32_t x;
    // With a side of 10 this covers rows 20 to 29, so the row 25 that paintedAt() reads by default
    // runs through the square.
    std::int32_t y = 20;
};

platform::MaskedPicture square(Pixel colour)
{
    platform::MaskedPicture picture { Side, Side, std::vector<Pixel>(Side * Side, colour), std::vector<std::uint8_t>(Side * Side, 1) };
    return picture;
}

// Holds the surfaces and the Motion under test. frame() draws on the back bitmap and copies to the
// window's canvas, whose hook passes the recorded list to the Motion; composeAt() then paints the
// window, which paintedAt() reads. The hook captures this object's address, so a Frames must stay
// where it was built.
class Frames {
public:
    explicit Frames(MotionMode mode)
        : motion(mode)
    {
        sprites.add(square(Paint));
        window.canvas().takeFrame = [this](const platform::DrawList& frame, const platform::ClipRect& area) {
            // The hook is given no time, so it takes the one frame() stored.
            motion.newFrame(frame, area, m_now);
            return true;
        };
    }

    // A frame as a tick draws it: a ground, then the sprites, copied to the window.
    void frame(std::int64_t now, const std::vector<Sprite>& drawn)
    {
        frame(now, [&](platform::Canvas& canvas) {
            for (const Sprite& sprite : drawn) {
                // The name holds for what is drawn within this scope, so each sprite carries its
                // own.
                const platform::PictureScope named(canvas, sprite.id);
                sprites.draw(canvas, sprite.x, sprite.y, 0);
            }
        });
    }
    void frame(std::int64_t now, const std::function<void(platform::Canvas&)>& draw)
    {
        // Set before copyTo(), because the hook reads it when the copy arrives.
        m_now = now;
        platform::Canvas& canvas = back.canvas();
        platform::DeferredDrawing drawing(canvas, band);
        canvas.fillRect({ 0, 0, Width, Height }, Ground);
        draw(canvas);
        drawing.copyTo(window.canvas(), { 0, 0, Width, Height });
    }

    void composeAt(double phase) { motion.compose(window, phase); }

    // Where the left edges of the painted runs of row `y` lie.
    std::vector<int> paintedAt(int y = 25) const
    {
        std::vector<int> lefts;
        // A run starts at a painted pixel whose left neighbour is not painted. Squares that touch
        // would therefore count as one; the tests keep them apart.
        for (int x = 0; x < Width; ++x)
            if (window.pixel(x, y) == Paint && (x == 0 || window.pixel(x - 1, y) != Paint))
                lefts.push_back(x);
        return lefts;
    }

    platform::ImageList sprites { Side, Side };
    Bitmap back { Width, Height };
    Bitmap band { Width, platform::DeferredDrawing::BandRows };
    Bitmap window { Width, Height };
    platform::Motion motion;

private:
    std::int64_t m_now = 0;
};

TEST(Motion, PhaseRunsFromTheFrameBeforeToTheNewestOrOneMoveAhead)
{
    struct Case {
        MotionMode mode;
        std::int64_t since;
        double phase;
    };
    // The frames are 50'000 apart. Smooth gives since / 50'000 - 1, held at 0, so 25'000 gives
    // -0.5; Predicted gives since / 50'000, held at 1, so 10'000 gives 0.2. Tick stays on the
    // newest frame.
    const Case cases[] = {
        { MotionMode::Smooth, 0, -1.0 },
        { MotionMode::Smooth, 25'000, -0.5 },
        { MotionMode::Smooth, 50'000, 0.0 },
        { MotionMode::Smooth, 90'000, 0.0 },
        { MotionMode::Predicted, 0, 0.0 },
        { MotionMode::Predicted, 10'000, 0.2 },
        { MotionMode::Predicted, 50'000, 1.0 },
        { MotionMode::Predicted, 900'000, 1.0 },
        { MotionMode::Tick, 25'000, 0.0 },
    };
    for (const Case& c : cases) {
        Frames frames(c.mode);
        frames.frame(1'000'000, { { Enemy, 100 } });
        frames.frame(1'050'000, { { Enemy, 80 } });
        EXPECT_DOUBLE_EQ(frames.motion.phase(1'050'000 + c.since), c.phase) << platform::nameOf(c.mode) << " " << c.since;
    }
}

TEST(Motion, PhaseZeroIsTheNewestFramePixelForPixel)
{
    Frames frames(MotionMode::Smooth);
    frames.frame(0, { { Enemy, 100 }, { Shot, 300 } });
    frames.frame(50'000, { { Enemy, 80 }, { Shot, 340 } });
    // Composing midway first leaves squares at 90 and 320 on the window, so the next compose must
    // also clear what the last one drew.
    frames.composeAt(-0.5);
    frames.composeAt(0.0);
    Bitmap plain(Width, Height);
    plain.canvas().fillRect({ 0, 0, Width, Height }, Ground);
    frames.sprites.draw(plain.canvas(), 80, 20, 0);
    frames.sprites.draw(plain.canvas(), 340, 20, 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(frames.window.pixel(x, y), plain.pixel(x, y)) << x << ", " << y;
}

TEST(Motion, MovingPicturesGlideBetweenOrAhead)
{
    struct Case {
        MotionMode mode;
        double phase;
        int enemyAt;
    };
    // The enemy went from 100 to 80.
    const Case cases[] = {
        { MotionMode::Smooth, -1.0, 100 },
        { MotionMode::Smooth, -0.5, 90 },
        { MotionMode::Smooth, -0.25, 85 },
        { MotionMode::Predicted, 0.5, 70 },
        { MotionMode::Predicted, 1.0, 60 },
    };
    for (const Case& c : cases) {
        Frames frames(c.mode);
        frames.frame(0, { { Enemy, 100 } });
        frames.frame(50'000, { { Enemy, 80 } });
        frames.composeAt(c.phase);
        EXPECT_EQ(frames.paintedAt(), std::vector<int> { c.enemyAt }) << c.phase;
    }
}

TEST(Motion, WhatAppearsOrIsRenamedStaysWhereItsFramePutIt)
{
    struct Case {
        const char* what;
        std::vector<Sprite> before;
        std::vector<Sprite> after;
        std::vector<int> shownMidway;
    };
    // Only the last case moves anything: the enemy is midway between 100 and 120, and the shot
    // missing from the newest frame is not drawn. Elsewhere a picture is new, nameless, too far
    // from its old place, renamed or ambiguous, so it shows at its newest position even at phase
    // -0.5.
    const Case cases[] = {
        { "a shot fired", { { Enemy, 300 } }, { { Enemy, 300 }, { Shot, 100 } }, { 100, 300 } },
        { "a picture with no name", { { {}, 100 } }, { { {}, 120 } }, { 120 } },
        { "a slot used again far away", { { Shot, 300 } }, { { Shot, 100 } }, { 100 } },
        { "a slot used again nearby", { { Shot, 120 } }, { { NextShot, 100 } }, { 100 } },
        { "a name on two pictures", { { Enemy, 100 } }, { { Enemy, 120 }, { Enemy, 200 } }, { 120, 200 } },
        { "a picture gone", { { Enemy, 100 }, { Shot, 200 } }, { { Enemy, 120 } }, { 110 } },
    };
    for (const Case& c : cases) {
        Frames frames(MotionMode::Smooth);
        frames.frame(0, c.before);
        frames.frame(50'000, c.after);
        frames.composeAt(-0.5);
        EXPECT_EQ(frames.paintedAt(), c.shownMidway) << c.what;
    }
}

TEST(Motion, AnInterruptionOrALongPauseStartsAfresh)
{
    Frames interrupted(MotionMode::Smooth);
    interrupted.frame(0, { { Enemy, 100 } });
    // This cuts the tie to the frame before, so the enemy shows at 80 instead of 90, and nothing
    // counts as moving 10'000 after the new frame.
    interrupted.motion.interrupt();
    interrupted.frame(50'000, { { Enemy, 80 } });
    interrupted.composeAt(-0.5);
    EXPECT_EQ(interrupted.paintedAt(), std::vector<int> { 80 });
    EXPECT_FALSE(interrupted.motion.moving(60'000));

    Frames paused(MotionMode::Smooth);
    paused.frame(0, { { Enemy, 100 } });
    // One past the longest gap is enough for the two frames not to be joined.
    paused.frame(platform::Motion::LongestGap + 1, { { Enemy, 80 } });
    paused.composeAt(-0.5);
    EXPECT_EQ(paused.paintedAt(), std::vector<int> { 80 });
}

TEST(Motion, ARepeatingPictureMovesTheShortWayRoundAndStillCoversItsPlace)
{
    // Tiles repeating every 100 pixels, each marked at its left edge,
    // scrolled from -80 to 0: 20 to the left, not 80 to the right.
    const PictureId tiles { 1, 0, 100 };
    platform::ImageList tileList(100, Side);
    platform::MaskedPicture tile { 100, Side, std::vector<Pixel>(100 * Side, 0xFF0000FFu), std::vector<std::uint8_t>(100 * Side, 1) };
    // Painting only the first column of each tile lets paintedAt() find where every tile begins.
    for (int y = 0; y < Side; ++y)
        tile.pixels[static_cast<std::size_t>(y) * 100] = Paint;
    tileList.add(tile);
    auto row = [&](std::int32_t x) {
        // x is captured by value because the returned function outlives this call; the list and
        // the name belong to the test and can be referred to.
        return [&tileList, &tiles, x](platform::Canvas& canvas) {
            const platform::PictureScope named(canvas, tiles);
            tileList.drawRow(canvas, x, 20, 0, 5);
        };
    };
    Frames frames(MotionMode::Smooth);
    frames.frame(0, row(-80));
    frames.frame(50'000, row(0));
    frames.composeAt(-0.5);
    // Midway at +10, brought a period back to -90 so that the row still covers the width.
    EXPECT_EQ(frames.paintedAt(), (std::vector<int> { 10, 110, 210, 310 }));
    // The edges alone would also match a row starting at 10, which leaves columns 0 to 9 bare.
    // Five tiles from -90 reach 410 and cover the full 400.
    for (int x = 0; x < Width; ++x)
        ASSERT_NE(frames.window.pixel(x, 25), Ground) << x;
}

} // namespace
