/*
 * Checks how a frame of fixed size is placed on a screen and how positions are carried between the
 * two. A table gives the expected target rectangle for each scaling, frame and screen. The tests
 * run through it to compare the placing itself, the way from screen pixels back to frame pixels,
 * and the way from frame areas to screen areas. The last test covers the surface size that goes
 * with each scaling.
 */
#include "platform/drawing/FrameMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FrameMapping;
using platform::Point;
using platform::Rect;
using platform::Scaling;
using platform::Size;

// One case: the target is where the frame lands in screen pixels, with right and bottom exclusive.
// For Fit, 1300 x 800 on 1920 x 1080 is limited by the height to scale 1.35, so it is 1755 wide;
// the spare 165 columns leave 82 on the left, and the target runs from 82 to 1837.
struct Placing {
    Scaling scaling;
    Size frame;
    Size screen;
    Rect target;
};

// The game's 1300 x 800 frame and the title's 1024 x 768 on common screens.
const std::vector<Placing> placings = {
    { Scaling::None, { 1300, 800 }, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
    { Scaling::Integer, { 1300, 800 }, { 1920, 1080 }, { 310, 140, 1610, 940 } },
    { Scaling::Integer, { 1300, 800 }, { 3840, 2160 }, { 620, 280, 3220, 1880 } },
    // Too tall for the screen at scale 1: centred across, cut at the bottom.
    { Scaling::Integer, { 1300, 800 }, { 1366, 768 }, { 33, 0, 1333, 800 } },
    { Scaling::Integer, { 1024, 768 }, { 1366, 768 }, { 171, 0, 1195, 768 } },
    { Scaling::Integer, { 1024, 768 }, { 3840, 2160 }, { 896, 312, 2944, 1848 } },
    { Scaling::Fit, { 1300, 800 }, { 1920, 1080 }, { 82, 0, 1837, 1080 } },
    { Scaling::Fit, { 1300, 800 }, { 3840, 2160 }, { 165, 0, 3675, 2160 } },
    { Scaling::Fit, { 1300, 800 }, { 1366, 768 }, { 59, 0, 1307, 768 } },
    { Scaling::Fit, { 1300, 800 }, { 1024, 768 }, { 0, 69, 1024, 699 } },
    { Scaling::Fit, { 1024, 768 }, { 1920, 1080 }, { 240, 0, 1680, 1080 } },
    { Scaling::Fit, { 1024, 768 }, { 1024, 768 }, { 0, 0, 1024, 768 } },
};

TEST(FrameMapping, PutsTheFrameCentredAtTheLargestScaleThatFits)
{
    for (const Placing& p : placings) {
        const FrameMapping mapping(p.scaling, p.frame, p.screen);
        EXPECT_EQ(mapping.target(), p.target) << platform::nameOf(p.scaling) << " " << p.frame.width << " on " << p.screen.width;
    }
}

TEST(FrameMapping, ScreenPixelsMapBackToTheFramePixelsTheyShowAndBandsToNothing)
{
    for (const Placing& p : placings) {
        SCOPED_TRACE(::testing::Message() << platform::nameOf(p.scaling) << " " << p.frame.width << " on " << p.screen.width);
        const FrameMapping mapping(p.scaling, p.frame, p.screen);
        const Rect t = p.target;
        // Taken from the mapping and not from the table, because with Scaling::None the frame
        // takes the screen's size.
        const Size frame = mapping.frame();
        EXPECT_EQ(mapping.toFrame({ t.left, t.top }), (Point { 0, 0 }));
        // Since right and bottom are exclusive, the last pixel shown is one less on both axes.
        EXPECT_EQ(mapping.toFrame({ t.right - 1, t.bottom - 1 }), (Point { frame.width - 1, frame.height - 1 }));
        // One pixel outside each side in turn, with the other coordinate kept inside, so that each
        // edge is tested alone.
        EXPECT_FALSE(mapping.toFrame({ t.left - 1, t.top }));
        EXPECT_FALSE(mapping.toFrame({ t.left, t.top - 1 }));
        EXPECT_FALSE(mapping.toFrame({ t.right, t.bottom - 1 }));
        EXPECT_FALSE(mapping.toFrame({ t.right - 1, t.bottom }));
        // The frame's middle pixel is on screen at the target's middle.
        const auto middle = mapping.toFrame({ (t.left + t.right) / 2, (t.top + t.bottom) / 2 });
        ASSERT_TRUE(middle);
        // One pixel of tolerance, since halving and scaling both round.
        EXPECT_NEAR(middle->x, frame.width / 2, 1);
        EXPECT_NEAR(middle->y, frame.height / 2, 1);
    }
}

TEST(FrameMapping, AFrameAreaCoversEveryScreenPixelThatShowsIt)
{
    for (const Placing& p : placings) {
        SCOPED_TRACE(::testing::Message() << platform::nameOf(p.scaling) << " " << p.frame.width << " on " << p.screen.width);
        const FrameMapping mapping(p.scaling, p.frame, p.screen);
        EXPECT_EQ(mapping.toScreen({ 0, 0, mapping.frame().width, mapping.frame().height }), p.target);
        // The health bar's rectangle: every screen pixel that shows one of its
        // pixels lies in the area the mapping gives for it.
        const Rect bar { 24, 748, 1024, 768 };
        const Rect shown = mapping.toScreen(bar);
        // Samples every 7th row and 5th column to keep large screens quick. The loop covers the
        // target even where it runs past the screen, as in the case 800 high on 768 rows, and a
        // frame pixel is expected there too.
        for (int y = p.target.top; y < p.target.bottom; y += 7)
            for (int x = p.target.left; x < p.target.right; x += 5) {
                const auto hit = mapping.toFrame({ x, y });
                ASSERT_TRUE(hit);
                const bool inBar = hit->x >= bar.left && hit->x < bar.right && hit->y >= bar.top && hit->y < bar.bottom;
                const bool inShown = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
                // Checked one way only: the area may include extra pixels at its edges through
                // rounding, but may not miss one that shows the bar.
                if (inBar) {
                    ASSERT_TRUE(inShown) << x << "," << y;
                }
            }
    }
    // Nothing of an area off the frame is on screen.
    EXPECT_EQ(FrameMapping(Scaling::Fit, { 1300, 800 }, { 1920, 1080 }).toScreen({ 1300, 0, 1400, 100 }), Rect {});
}

TEST(FrameMapping, OnlyUnscaledSurfacesTakeTheScreensSize)
{
    EXPECT_EQ(platform::surfaceSize(Scaling::None, { 1300, 800 }, { 1024, 768 }), (Size { 1024, 768 }));
    EXPECT_EQ(platform::surfaceSize(Scaling::Fit, { 1300, 800 }, { 1024, 768 }), (Size { 1300, 800 }));
    EXPECT_EQ(platform::surfaceSize(Scaling::Integer, { 1300, 800 }, { 3840, 2160 }), (Size { 1300, 800 }));
    // A form with no frame of its own is shown unscaled.
    EXPECT_EQ(platform::surfaceSize(Scaling::Fit, {}, { 1024, 768 }), (Size { 1024, 768 }));
    EXPECT_TRUE(FrameMapping(Scaling::Fit, {}, { 1024, 768 }).identity());
}

} // namespace
