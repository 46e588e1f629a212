#include "platform/Bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap()
    : m_canvas(*this)
{
}

Bitmap::Bitmap(int width, int height)
    : m_canvas(*this)
{
    setSize(width, height);
}

void Bitmap::setSize(int width, int height)
{
    // A negative size is taken as an empty bitmap rather than a huge allocation.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), clWhite);
}

} // namespace platform
