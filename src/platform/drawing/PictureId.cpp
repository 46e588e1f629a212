/*
 * Swaps the canvas's current picture identity for a scope's lifetime; nested scopes must end in
 * reverse order.
 */
#include "platform/drawing/PictureId.h"

#include "platform/drawing/Canvas.h"

#include <utility>

namespace platform {

PictureScope::PictureScope(Canvas& canvas, PictureId id)
    : m_canvas(canvas)
    , m_before(std::exchange(canvas.picture, id))
{
}

PictureScope::~PictureScope() { m_canvas.picture = m_before; }

} // namespace platform
