/*
 * Puts a canvas into recording for the length of a scope and later draws the list in bands,
 * copying each to the window. If the new drawing covers the whole frame and the band bitmap is
 * large enough, the bands go through that bitmap and the frame's own pixels stay pending in the
 * list. Otherwise the frame itself is drawn and the list emptied. A pending frame may outlive the
 * scope, with the canvas still recording, for the next scope to take up.
 */
#include "platform/DeferredDrawing.h"

#include "platform/Bitmap.h"
#include "platform/ClipBox.h"
#include "platform/DrawList.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::int64_t BandRows = DeferredDrawing::BandRows;

// Row y of `to` comes from row y - shiftUp of `from`: with a band that starts at 128, row 130 is
// read from row 2.
void copyRows(Bitmap& to, const Bitmap& from, const ClipBox& area, std::int64_t shiftUp)
{
    for (auto y = area.top; y < area.bottom; ++y)
        std::memcpy(to.row(static_cast<int>(y)) + area.left, from.row(static_cast<int>(y - shiftUp)) + area.left,
            static_cast<std::size_t>(area.width()) * sizeof(Pixel));
}

} // namespace

DeferredDrawing::DeferredDrawing(Canvas& canvas, DrawList& list, Bitmap& band)
    : m_canvas(canvas)
    , m_list(list)
    , m_band(band)
    , m_previous(canvas.recording())
{
    if (m_previous != &m_list || !m_list.allReported()) {
        m_canvas.flush();
        m_list.clear();
    }
    m_canvas.record(&m_list);
}

DeferredDrawing::~DeferredDrawing()
{
    const bool framePending = !m_list.empty() && m_list.allReported();
    if (framePending && (m_previous == nullptr || m_previous == &m_list))
        return;
    m_canvas.flush();
    m_canvas.record(m_previous);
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
    const ClipBox whole { 0, 0, frame.width(), frame.height() };
    const ClipBox written = ClipBox::of(area).intersect(whole).intersect({ 0, 0, shown.width(), shown.height() });
    // Copied by value before the drawing, because clearing the list also resets its reach.
    const ClipBox changed = m_list.reach();
    const bool bandFits = m_band.width() >= frame.width() && m_band.height() >= BandRows;
    const bool onWindowAlone = bandFits && m_list.newDrawingCovers(whole);
    if (onWindowAlone)
        m_list.forgetReported();

    // The list is drawn here, not by a read of the frame's rows.
    m_canvas.record(nullptr);
    for (std::int64_t top = 0; top < frame.height(); top += BandRows) {
        const ClipBox band { 0, top, frame.width(), std::min(top + BandRows, std::int64_t { frame.height() }) };
        const ClipBox copied = band.intersect(written);
        if (onWindowAlone) {
            if (copied.empty())
                continue;
            m_list.drawWithin(m_band, copied, top);
            copyRows(shown, m_band, copied, top);
        } else {
            // Drawn even where nothing is copied to the window, since the list is cleared
            // afterwards and these rows would be lost.
            m_list.drawWithin(frame, band);
            if (!copied.empty())
                copyRows(shown, frame, copied, 0);
        }
    }
    m_canvas.record(&m_list);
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
