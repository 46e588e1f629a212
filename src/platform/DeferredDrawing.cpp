#include "platform/DeferredDrawing.h"

#include "platform/Bitmap.h"
#include "platform/ClipBox.h"
#include "platform/DrawList.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// A band of a 1300-pixel frame is about 160 kB: it stays in the level-2
// cache from its drawing to its copy.
constexpr std::int64_t BandRows = 32;

} // namespace

DeferredDrawing::DeferredDrawing(Canvas& canvas, DrawList& list)
    : m_canvas(canvas)
    , m_list(list)
    , m_previous(canvas.recording())
{
    m_canvas.flush();
    m_list.clear();
    m_canvas.record(&m_list);
}

DeferredDrawing::~DeferredDrawing()
{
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
    const ClipBox written = ClipBox::of(area).intersect({ 0, 0, frame.width(), frame.height() }).intersect({ 0, 0, shown.width(), shown.height() });
    const ClipBox changed = m_list.reach();
    for (std::int64_t top = 0; top < frame.height(); top += BandRows) {
        const ClipBox band { 0, top, frame.width(), std::min(top + BandRows, std::int64_t { frame.height() }) };
        m_list.drawWithin(frame, band);
        const ClipBox copied = band.intersect(written);
        if (copied.empty())
            continue;
        for (auto y = copied.top; y < copied.bottom; ++y)
            std::memcpy(shown.row(static_cast<int>(y)) + copied.left, frame.row(static_cast<int>(y)) + copied.left,
                static_cast<std::size_t>(copied.width()) * sizeof(Pixel));
    }
    m_list.clear();
    if (!changed.empty())
        m_canvas.notifyChanged(changed.toRect());
    if (!written.empty())
        window.notifyChanged(written.toRect());
}

} // namespace platform
