#pragma once

#include "platform/drawing/Geometry.h"

namespace platform {

class Bitmap;
class Canvas;
class DrawList;

// Records the drawing on a canvas from its start, to draw it later in bands of
// rows, each copied on to a window while it is still in the processor's
// cache: one pass over memory for a frame instead of one for each layer and
// another for the copy.
//
// A frame that sets every pixel of the canvas is drawn in `band`, a bitmap
// one band high, and on the window alone, a frame's worth of memory written
// less: it stays recorded on the canvas, whose pixels are drawn when
// something reads them, unless the next frame covers them first. Any other
// frame is drawn on the canvas as well, and so is what is left recorded when
// the scope ends, also through an exception.
class DeferredDrawing {
public:
    // A band of a 1300-pixel frame is about 160 kB: it stays in the level-2
    // cache from its drawing to its copy.
    static constexpr int BandRows = 32;

    // What the canvas holds recorded is drawn first, unless it is the
    // previous frame, which this one may cover. `band` is at least as wide as
    // the canvas and BandRows high, or unused.
    DeferredDrawing(Canvas& canvas, Bitmap& band);
    ~DeferredDrawing();
    DeferredDrawing(const DeferredDrawing&) = delete;
    // Makes the canvas's list ahead of its first frame, so that recording a
    // frame allocates nothing.
    static void prepare(Canvas& canvas);
    DeferredDrawing& operator=(const DeferredDrawing&) = delete;

    // Draws what is recorded so far and copies `area` of the canvas to the
    // same place on `window`: the pixels and the change reported as from
    // flush and window.copyRect(area, canvas, area).
    void copyTo(Canvas& window, const Rect& area);

private:
    Canvas& m_canvas;
    DrawList& m_list;
    Bitmap& m_band;
    bool m_wasRecording;
};

} // namespace platform
