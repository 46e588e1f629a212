#include "PixelCheck.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DeferredDrawing.h"
#include "platform/drawing/DrawList.h"
#include "platform/drawing/ImageList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using namespace platform;

namespace {

constexpr Pixel Red = rgb(255, 0, 0);
constexpr Pixel Green = rgb(0, 255, 0);
constexpr Pixel Blue = rgb(0, 0, 255);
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
    enum Kind { Image, Row, Fill, Rectangle } kind;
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

// Pictures, rows of pictures, filled areas and rectangles anywhere, on and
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
        case Step::Rectangle:
            canvas.brush.color = step.color;
            canvas.rectangle(step.a, step.b, step.c, step.d);
            break;
        }
    }
}

// Whether the bitmap's canvas holds drawing not yet done.
bool holdsRecorded(const Bitmap& bitmap)
{
    const DrawList* list = bitmap.canvas().recording();
    return list != nullptr && !list->empty();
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

// Rows of one frame over the whole of a 130 x 97 bitmap, top to bottom, as
// a background is drawn: with the fully opaque frame they set every pixel;
// with the one with holes they only seem to.
std::vector<Step> rowsOver(unsigned seed)
{
    const std::int32_t left = -static_cast<std::int32_t>(seed % FrameWidth);
    // Frame 0 or 2, as perform takes it from the colour.
    const Pixel frame = seed % 3 == 0 ? 0xFF000002u : 0xFF000000u;
    std::vector<Step> rows;
    for (std::int32_t top = 0; top < 97; top += FrameHeight)
        rows.push_back({ Step::Row, left, top, (130 - left + FrameWidth - 1) / FrameWidth, 0, frame });
    return rows;
}

// What happens to the frame between two frames: nothing, more drawing on
// it, or a read of its pixels.
enum class Between { Nothing, Drawing, Read };

// The same drawing done at once and then copied, or recorded and done in
// bands on its way to the window: the same pixels on both bitmaps, the same
// change reported for the window, for windows larger and smaller than the
// frame. Two frames in a row, each covering the bitmap or not, so that a
// frame shown on the window alone is drawn on its bitmap later, or hidden
// by the next; and bands too narrow to be used.
TEST(DeferredDrawing, GivesThePixelsOfDrawingAtOnce)
{
    const ImageList list = makeList();
    const Rect areas[] = { { 0, 0, 130, 97 }, { 7, 30, 100, 64 }, { -20, -5, 500, 500 }, { 50, 50, 50, 90 } };
    const int windowSizes[][2] = { { 160, 120 }, { 90, 40 } };
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (const Rect& area : areas)
            for (const auto& size : windowSizes) {
                const bool rows[2] = { seed % 4 >= 2, seed % 2 == 1 };
                const auto between = static_cast<Between>(seed % 3);
                Bitmap band(seed == 5 ? 100 : 130 + static_cast<int>(seed % 2) * 30, DeferredDrawing::BandRows);
                Surfaces atOnce(size[0], size[1]), banded(size[0], size[1]);
                for (int frame = 0; frame < 2; ++frame) {
                    std::vector<Step> steps = rows[frame] ? rowsOver(seed + frame) : std::vector<Step> {};
                    const std::vector<Step> more = randomSteps(seed * 2 + frame);
                    steps.insert(steps.end(), more.begin(), more.end());

                    perform(steps, list, atOnce.frame.canvas());
                    atOnce.window.canvas().copyRect(area, atOnce.frame.canvas(), area);
                    {
                        DeferredDrawing deferred(banded.frame.canvas(), band);
                        perform(steps, list, banded.frame.canvas());
                        deferred.copyTo(banded.window.canvas(), area);
                    }
                    if (rows[frame] && (seed + frame) % 3 != 0) {
                        ASSERT_EQ(holdsRecorded(banded.frame), band.width() >= 130) << "a covering frame stays recorded when it fits the band; seed " << seed;
                    }
                    ASSERT_TRUE(pixelsMatch(banded.window, [&](int x, int y) { return atOnce.window.pixel(x, y); }))
                        << "seed " << seed << ", frame " << frame;
                    ASSERT_EQ(banded.windowReports, atOnce.windowReports) << "seed " << seed << ", frame " << frame;
                    if (frame == 0 && between == Between::Drawing) {
                        for (Bitmap* bitmap : { &atOnce.frame, &banded.frame })
                            bitmap->canvas().fillRect({ 5, 20, 70, 60 }, Green);
                    }
                    if (frame == 0 && between == Between::Read) {
                        ASSERT_EQ(banded.frame.pixel(60, 50), atOnce.frame.pixel(60, 50)) << "seed " << seed;
                    }
                }
                ASSERT_TRUE(pixelsMatch(banded.frame, [&](int x, int y) { return atOnce.frame.pixel(x, y); })) << "seed " << seed;
            }
}

// Rows of a frame with holes do not cover what the frame before left: it
// shows through them, on the window and on the bitmap.
TEST(DeferredDrawing, RowsWithHolesLeaveTheFrameBeforeShowing)
{
    const ImageList list = makeList();
    Bitmap frame(130, 97), window(130, 97), band(130, DeferredDrawing::BandRows);
    for (const std::vector<Step>& steps : { rowsOver(1), rowsOver(3) }) {
        DeferredDrawing drawing(frame.canvas(), band);
        perform(steps, list, frame.canvas());
        drawing.copyTo(window.canvas(), { 0, 0, 130, 97 });
    }
    Bitmap atOnce(130, 97);
    perform(rowsOver(1), list, atOnce.canvas());
    perform(rowsOver(3), list, atOnce.canvas());
    EXPECT_TRUE(pixelsMatch(window, [&](int x, int y) { return atOnce.pixel(x, y); }));
    EXPECT_TRUE(pixelsMatch(frame, [&](int x, int y) { return atOnce.pixel(x, y); }));
}

TEST(DeferredDrawing, WhatIsLeftIsDrawnWhenItEnds)
{
    const ImageList list = makeList();
    const std::vector<Step> steps = randomSteps(99);
    Bitmap atOnce(130, 97), deferred(130, 97);
    perform(steps, list, atOnce.canvas());

    Bitmap band(130, DeferredDrawing::BandRows);
    try {
        DeferredDrawing drawing(deferred.canvas(), band);
        perform(steps, list, deferred.canvas());
        EXPECT_TRUE(holdsRecorded(deferred));
        throw std::runtime_error("the frame ends early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(deferred.canvas().recording(), nullptr);
    EXPECT_TRUE(pixelsMatch(deferred, [&](int x, int y) { return atOnce.pixel(x, y); }));
}

// A copy reads the recorded drawing as if it had been done: both from a
// recording canvas and onto one, with one report of the recorded area.
TEST(DeferredDrawing, CopiesSeeTheRecordedDrawing)
{
    Bitmap frame(40, 30), other(40, 30), band(40, DeferredDrawing::BandRows);
    std::vector<Rect> reports;
    frame.canvas().changed = [&](const Rect& r) { reports.push_back(r); };
    DeferredDrawing drawing(frame.canvas(), band);
    frame.canvas().fillRect({ 2, 3, 10, 12 }, clBlack);
    frame.canvas().fillRect({ 20, 1, 25, 5 }, Red);
    EXPECT_TRUE(holdsRecorded(frame));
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

// Reading or writing the pixels has the recorded drawing done first, with
// one report; so does a new size, before it whitens the bitmap.
TEST(DeferredDrawing, PixelAccessSeesTheRecordedDrawing)
{
    Bitmap frame(40, 30), band(40, DeferredDrawing::BandRows);
    std::vector<Rect> reports;
    frame.canvas().changed = [&](const Rect& r) { reports.push_back(r); };
    DeferredDrawing drawing(frame.canvas(), band);
    frame.canvas().fillRect({ 2, 3, 10, 12 }, clBlack);
    EXPECT_EQ(frame.pixel(4, 4), clBlack);
    EXPECT_EQ(reports, (std::vector<Rect> { { 2, 3, 10, 12 } }));

    frame.canvas().fillRect({ 0, 0, 5, 5 }, Red);
    frame.setPixel(1, 1, Green);
    EXPECT_EQ(frame.pixel(1, 1), Green) << "written after the recorded fill";
    EXPECT_EQ(frame.pixel(4, 4), Red);

    frame.canvas().fillRect({ 0, 0, 40, 30 }, Red);
    frame.setSize(20, 10);
    EXPECT_EQ(frame.pixel(4, 4), clWhite) << "the recorded fill does not outlive the new size";
    EXPECT_FALSE(holdsRecorded(frame));
}

// Shows a frame that covers all of `bitmap` on `window` alone: it stays
// recorded on the bitmap's canvas.
void showCovering(Bitmap& bitmap, Bitmap& window, Bitmap& band, Pixel color)
{
    DeferredDrawing drawing(bitmap.canvas(), band);
    bitmap.canvas().fillRect({ 0, 0, bitmap.width(), bitmap.height() }, color);
    drawing.copyTo(window.canvas(), { 0, 0, bitmap.width(), bitmap.height() });
}

// Two bitmaps, each with a frame shown on its window alone: each keeps its own.
TEST(DeferredDrawing, EachCanvasKeepsItsOwnFrame)
{
    Bitmap first(40, 30), second(40, 30), window(40, 30), band(40, DeferredDrawing::BandRows);
    showCovering(first, window, band, Red);
    showCovering(second, window, band, Blue);
    ASSERT_TRUE(holdsRecorded(first));
    ASSERT_TRUE(holdsRecorded(second));
    EXPECT_EQ(first.pixel(0, 0), Red);
    EXPECT_EQ(second.pixel(0, 0), Blue);
    EXPECT_EQ(window.pixel(0, 0), Blue);
}

// Stopping the recording draws the frame shown on the window alone.
TEST(DeferredDrawing, StoppingDrawsTheFrameKeptRecorded)
{
    Bitmap frame(40, 30), window(40, 30), band(40, DeferredDrawing::BandRows);
    showCovering(frame, window, band, Red);
    ASSERT_TRUE(holdsRecorded(frame));
    frame.canvas().stopRecording();
    EXPECT_EQ(frame.canvas().recording(), nullptr);
    EXPECT_TRUE(pixelsMatch(frame, [](int, int) { return Red; }));
}

// A frame kept recorded still draws its pictures once their list is gone.
TEST(DeferredDrawing, AFrameKeepsItsPicturesAfterTheirList)
{
    auto list = std::make_unique<ImageList>(makeList());
    Bitmap atOnce(130, 97);
    perform(rowsOver(1), *list, atOnce.canvas());

    Bitmap frame(130, 97), window(130, 97), band(130, DeferredDrawing::BandRows);
    {
        DeferredDrawing drawing(frame.canvas(), band);
        perform(rowsOver(1), *list, frame.canvas());
        drawing.copyTo(window.canvas(), { 0, 0, 130, 97 });
    }
    ASSERT_TRUE(holdsRecorded(frame));
    list.reset();
    EXPECT_TRUE(pixelsMatch(frame, [&](int x, int y) { return atOnce.pixel(x, y); }));
}

} // namespace
