#include "platform/drawing/Bitmap.h"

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

void Bitmap::setSize(int width, int height, std::unique_ptr<PixelMemory> memory)
{
    // Drawing recorded before the new size is done first, then whitened.
    settle();
    // A negative size is taken as an empty bitmap rather than a huge allocation.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    if (memory && memory->pixelCount() >= count) {
        m_pixels.clear();
        m_pixels.shrink_to_fit();
        m_memory = std::move(memory);
        m_data = m_memory->pixels();
        std::fill_n(m_data, count, clWhite);
    } else {
        m_memory.reset();
        m_pixels.assign(count, clWhite);
        m_data = m_pixels.data();
    }
}

} // namespace platform
