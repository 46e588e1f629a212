#pragma once

#include "platform/drawing/Color.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/PictureId.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Bitmap;
struct ClipRect;
class DrawList;

// Draws on one bitmap. Every operation clips against the bitmap and is safe
// for any 32-bit coordinates.
class Canvas {
public:
    explicit Canvas(Bitmap& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    struct Brush {
        Pixel color = clWhite;
    } brush;

    // Fills columns x1..x2-1 and rows y1..y2-1 with the brush colour and
    // outlines that rectangle with the pen: black, one pixel, on its outermost
    // columns and rows. Swapped corners are put in order first; an empty rectangle
    // draws nothing.
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Copies source's rectangle `from` onto this canvas's rectangle `to`. Equal
    // sizes copy pixel for pixel; other sizes scale to `to` (nearest neighbour).
    // The source may be this canvas itself.
    void copyRect(const Rect& to, const Canvas& source, const Rect& from);

    // Fills a rectangle with one colour, no outline.
    void fillRect(const Rect& area, Pixel color);

    // Draws a whole bitmap with its top-left corner at (x, y), every pixel opaque.
    void draw(std::int32_t x, std::int32_t y, const Bitmap& picture);

    Bitmap& target() { return m_target; }
    const Bitmap& target() const { return m_target; }

    // While recording (from a DeferredDrawing on), filled areas, rectangles
    // and image-list pictures are kept in the canvas's own list instead of
    // drawn; the DeferredDrawing draws them later. Whatever reads or writes
    // the bitmap's pixels through this program (its accessors, copies to or
    // from this canvas) has them drawn first, by flush, and their changes
    // reported together, as one area. Memory that another program reads
    // directly (a window surface that the X server reads) does not see them
    // until then: record only on bitmaps in this program's own memory.
    // Stopping draws what is recorded first.
    void stopRecording();
    // The list being recorded into; null while drawing at once.
    DrawList* recording() const { return m_recording ? m_list.get() : nullptr; }
    // Draws what was recorded so far, in order.
    void flush() const;

    // Who the image-list pictures drawn from now on are (see PictureScope).
    PictureId picture;

    // Set on a window's canvas that shows frames in motion: offered each
    // frame that a DeferredDrawing copies here whole, with the area it covers
    // on this canvas. Returns whether it drew the frame (and reported the
    // change) itself; else the frame is copied as usual.
    std::function<bool(const DrawList& frame, const ClipRect& area)> takeFrame;
    // Set on a window's canvas whose bitmap may hold something other than its
    // newest frame (a picture between two frames): called before anything
    // else draws on it, to put that frame back underneath.
    std::function<void()> beforeDrawing;
    void prepareToDraw() const
    {
        if (beforeDrawing)
            beforeDrawing();
    }

    // Called with the changed (clipped) area after each drawing operation;
    // a window's canvas uses it to have the window repainted.
    std::function<void(const Rect&)> changed;

    // For drawing code outside this class (image lists): reports a change.
    void notifyChanged(const Rect& area) const
    {
        if (changed)
            changed(area);
    }

private:
    // It draws the list itself, a band at a time, and may leave a frame recorded.
    friend class DeferredDrawing;

    DrawList& list();

    Bitmap& m_target;
    // Made when first recording.
    std::unique_ptr<DrawList> m_list;
    // Off also while flush draws the list, so that the drawing can use the bitmap's rows.
    mutable bool m_recording = false;
};

} // namespace platform
