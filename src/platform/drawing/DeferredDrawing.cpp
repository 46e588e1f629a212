/*
 * Records a canvas's drawing in its list while the object lives, then plays the list out in strips
 * of 32 rows. The constructor switches recording on, copyTo draws the strips and copies them to
 * the window, and the destructor draws leftovers or leaves a shown frame pending. The canvas's
 * m_recording must be off while the list is drawn, and the list's reported mark tells a shown
 * frame from new drawing.
 */
#include "platform/drawing/DeferredDrawing.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/ClipRect.h"
#include "platform/drawing/DrawList.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::int64_t BandRows = DeferredDrawing::BandRows;

void copyRows(Bitmap& to, const Bitmap& from, const ClipRect& area, std::int64_t shiftUp)
{
    for (auto y = area.top; y < area.bottom; ++y)
        std::memcpy(to.row(static_cast<int>(y)) + area.left, from.row(static_cast<int>(y - shiftUp)) + area.left,
            static_cast<std::size_t>(area.width()) * sizeof(Pixel));
}

} // namespace

DeferredDrawing::DeferredDrawing(Canvas& canvas, Bitmap& band)
    : m_canvas(canvas)
    , m_list(canvas.list())
    , m_band(band)
    , m_wasRecording(canvas.recording() != nullptr)
{
    // Skipping the flush keeps a frame already shown at the front of the list, where copyTo can
    // drop it undrawn if the new one covers it.
    if (!m_wasRecording || !m_list.allReported())
        m_canvas.flush();
    m_canvas.m_recording = true;
}

void DeferredDrawing::prepare(Canvas& canvas)
{
    canvas.list();
}

DeferredDrawing::~DeferredDrawing()
{
    // A frame shown on the window alone stays recorded, to be drawn on the
    // canvas only if something reads it before the next frame covers it.
    const bool framePending = !m_list.empty() && m_list.allReported();
    // Recording stays on here, since flush does nothing with it off and a read of the pixels would
    // miss the pending frame.
    if (framePending)
        return;
    m_canvas.flush();
    m_canvas.m_recording = m_wasRecording;
}

void DeferredDrawing::copyTo(Canvas& window, const Rect& area)
{
    Bitmap& frame = m_canvas.target();
    Bitmap& shown = window.target();
    if (&shown == &frame) {
        window.copyRect(area, m_canvas, area);
        return;
    }
    window.flush();
    const ClipRect whole { 0, 0, frame.width(), frame.height() };
    const ClipRect written = ClipRect::of(area).intersect(whole).intersect({ 0, 0, shown.width(), shown.height() });
    // Taken now because markReported and clear both reset the reach.
    const ClipRect changed = m_list.reach();
    const bool bandFits = m_band.width() >= frame.width() && m_band.height() >= BandRows;
    const bool onWindowAlone = bandFits && m_list.newDrawingCovers(whole);
    if (onWindowAlone)
        m_list.forgetReported();
    // A window in motion composes the frame itself, now and between frames.
    if (onWindowAlone && !written.empty() && window.takeFrame && window.takeFrame(m_list, written)) {
        m_list.markReported();
        if (!changed.empty())
            m_canvas.notifyChanged(changed.toRect());
        return;
    }

    window.prepareToDraw();
    // The list is drawn here, not by a read of the frame's rows.
    m_canvas.m_recording = false;
    for (std::int64_t top = 0; top < frame.height(); top += BandRows) {
        // With 70 rows the bands are 0 to 32, 32 to 64 and 64 to 70; row 40 is drawn at row 8 of
        // m_band and copied from there.
        const ClipRect band { 0, top, frame.width(), std::min(top + BandRows, std::int64_t { frame.height() }) };
        const ClipRect copied = band.intersect(written);
        if (onWindowAlone) {
            if (copied.empty())
                continue;
            m_list.drawWithin(m_band, copied, top);
            copyRows(shown, m_band, copied, top);
        } else {
            // Drawn even outside the copied area, because the list is cleared afterwards.
            m_list.drawWithin(frame, band);
            if (!copied.empty())
                copyRows(shown, frame, copied, 0);
        }
    }
    m_canvas.m_recording = true;
    if (onWindowAlone)
        m_list.markReported();
    else
        m_list.clear();

    if (!changed.empty())
        m_canvas.notifyChanged(changed.toRect());
    if (!written.empty())
        window.notifyChanged(written.toRect());
}

} // namespace platform
