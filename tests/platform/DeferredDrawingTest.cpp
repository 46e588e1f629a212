#include "PixelCheck.h"

#include "platform/Bitmap.h"
#include "platform/DeferredDrawing.h"
#include "platform/DrawList.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <stdexcept>
#include <vector>

using namespace platform;

namespace {

constexpr Pixel Red = rgb(255, 0, 0);
constexpr Pixel Green = rgb(0, 255, 0);
constexpr int FrameWidth = 23;
constexpr int FrameHeight = 41;

// Frames taller than a band, so that every picture is cut at band edges:
// one fully opaque, one with many short runs, one with a hole in each row.
ImageList makeList()
{
    ImageList list(FrameWidth, FrameHeight);
    std::mt19937 engine(3);
    for (int frame = 0; frame < 3; ++frame) {
        MaskedPicture picture { FrameWidth, FrameHeight, {}, {} };
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) {
                picture.pixels.push_back(rgb(x * 11, y * 5, frame * 80) ^ (engine() & 0x0F0F0Fu));
                const bool opaque = frame == 0 || (frame == 1 ? engine() % 3 != 0 : (x + y) % FrameWidth > 4);
                picture.opaque.push_back(opaque ? 1 : 0);
            }
        list.add(picture);
    }
    return list;
}

struct Step {
    enum Kind { Image, Row, Fill, Box } kind;
    std::int32_t a, b, c, d;
    Pixel color;
};

std::int32_t coordinate(std::mt19937& engine)
{
    switch (engine() % 8) {
    case 0:
        return engine() % 2 ? INT_MAX - static_cast<std::int32_t>(engine() % 30) : INT_MIN + static_cast<std::int32_t>(engine() % 30);
    default:
        return static_cast<std::int32_t>(engine() % 200) - 40;
    }
}

// Pictures, rows of pictures, filled boxes and rectangles anywhere, on and
// off the bitmap, overlapping one another.
std::vector<Step> randomSteps(unsigned seed)
{
    std::mt19937 engine(seed);
    std::vector<Step> steps;
    for (int i = 0; i < 60; ++i) {
        const auto kind = static_cast<Step::Kind>(engine() % 4);
        steps.push_back({ kind, coordinate(engine), coordinate(engine), kind == Step::Row ? static_cast<std::int32_t>(engine() % 6) : coordinate(engine),
            coordinate(engine), static_cast<Pixel>(engine()) | 0xFF000000u });
    }
    return steps;
}

void perform(const std::vector<Step>& steps, const ImageList& list, Canvas& canvas)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Image:
            list.draw(canvas, step.a, step.b, static_cast<int>(step.color % 4) - (step.color % 7 == 0 ? 5 : 0));
            break;
        case Step::Row:
            list.drawRow(canvas, step.a, step.b, static_cast<int>(step.color % 3), step.c);
            break;
        case Step::Fill:
            canvas.fillRect({ step.a, step.b, step.c, step.d }, step.color);
            break;
        case Step::Box:
            canvas.brush.color = step.color;
            canvas.rectangle(step.a, step.b, step.c, step.d);
            break;
        }
    }
}

struct Surfaces {
    Bitmap frame { 130, 97 };
    Bitmap window;
    std::vector<Rect> windowReports;

    explicit Surfaces(int windowWidth, int windowHeight)
    {
        window.setSize(windowWidth, windowHeight);
        window.canvas().changed = [this](const Rect& r) { windowReports.push_back(r); };
    }
};

// The same drawing done at once and then copied, or recorded and done in
// bands on its way to the window: the same pixels on both bitmaps, the same
// change reported for the window, for windows larger and smaller than the frame.
TEST(DeferredDrawing, GivesThePixelsOfDrawingAtOnce)
{
    const ImageList list = makeList();
    const Rect areas[] = { { 0, 0, 130, 97 }, { 7, 30, 100, 64 }, { -20, -5, 500, 500 }, { 50, 50, 50, 90 } };
    const int windowSizes[][2] = { { 160, 120 }, { 90, 40 } };
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (const Rect& area : areas)
            for (const auto& size : windowSizes) {
                const std::vector<Step> steps = randomSteps(seed);
                Surfaces atOnce(size[0], size[1]), banded(size[0], size[1]);
                perform(steps, list, atOnce.frame.canvas());
                atOnce.window.canvas().copyRect(area, atOnce.frame.canvas(), area);

                DrawList recorded;
                {
                    DeferredDrawing deferred(banded.frame.canvas(), recorded);
                    perform(steps, list, banded.frame.canvas());
                    deferred.copyTo(banded.window.canvas(), area);
                }
                ASSERT_TRUE(pixelsMatch(banded.frame, [&](int x, int y) { return atOnce.frame.pixel(x, y); })) << "seed " << seed;
                ASSERT_TRUE(pixelsMatch(banded.window, [&](int x, int y) { return atOnce.window.pixel(x, y); })) << "seed " << seed;
                ASSERT_EQ(banded.windowReports, atOnce.windowReports) << "seed " << seed;
            }
}

TEST(DeferredDrawing, WhatIsLeftIsDrawnWhenItEnds)
{
    const ImageList list = makeList();
    const std::vector<Step> steps = randomSteps(99);
    Bitmap atOnce(130, 97), deferred(130, 97);
    perform(steps, list, atOnce.canvas());

    DrawList recorded;
    try {
        DeferredDrawing drawing(deferred.canvas(), recorded);
        perform(steps, list, deferred.canvas());
        EXPECT_FALSE(recorded.empty());
        throw std::runtime_error("the frame ends early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(deferred.canvas().recording(), nullptr);
    EXPECT_TRUE(pixelsMatch(deferred, [&](int x, int y) { return atOnce.pixel(x, y); }));
}

// A copy reads the recorded drawing as if it had been done: both from a
// recording canvas and onto one, with one report of the recorded area.
TEST(DeferredDrawing, CopiesSeeTheRecordedDrawing)
{
    Bitmap frame(40, 30), other(40, 30);
    std::vector<Rect> reports;
    frame.canvas().changed = [&](const Rect& r) { reports.push_back(r); };
    DrawList recorded;
    DeferredDrawing drawing(frame.canvas(), recorded);
    frame.canvas().fillRect({ 2, 3, 10, 12 }, clBlack);
    frame.canvas().fillRect({ 20, 1, 25, 5 }, Red);
    EXPECT_EQ(frame.pixel(4, 4), clWhite) << "still recorded";
    EXPECT_TRUE(reports.empty());

    other.canvas().copyRect({ 0, 0, 40, 30 }, frame.canvas(), { 0, 0, 40, 30 });
    EXPECT_EQ(other.pixel(4, 4), clBlack);
    EXPECT_EQ(other.pixel(22, 2), Red);
    EXPECT_EQ(reports, (std::vector<Rect> { { 2, 1, 25, 12 } }));

    frame.canvas().fillRect({ 0, 0, 40, 30 }, Green);
    frame.canvas().copyRect({ 0, 0, 5, 5 }, other.canvas(), { 0, 0, 5, 5 });
    EXPECT_EQ(frame.pixel(10, 10), Green) << "drawn before the copy onto it";
    EXPECT_EQ(frame.pixel(1, 1), clWhite) << "copied over the recorded fill";
    EXPECT_EQ(frame.pixel(2, 4), clBlack);
}

} // namespace
