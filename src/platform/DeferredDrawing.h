#pragma once

#include "platform/Geometry.h"

namespace platform {

class Canvas;
class DrawList;

// Records the drawing on a canvas from its start, to draw it later in bands of
// rows, each copied on to a window while it is still in the processor's
// cache: one pass over memory for a frame instead of one for each layer and
// another for the copy. What is left at its end is drawn then, also when an
// exception ends the scope.
class DeferredDrawing {
public:
    // `list` is emptied first and kept for the next frame, with its memory.
    DeferredDrawing(Canvas& canvas, DrawList& list);
    ~DeferredDrawing();
    DeferredDrawing(const DeferredDrawing&) = delete;
    DeferredDrawing& operator=(const DeferredDrawing&) = delete;

    // Draws what is recorded so far and copies `area` of the canvas to the
    // same place on `window`: the pixels and the change reported as from
    // flush and window.copyRect(area, canvas, area).
    void copyTo(Canvas& window, const Rect& area);

private:
    Canvas& m_canvas;
    DrawList& m_list;
    DrawList* m_previous;
};

} // namespace platform
