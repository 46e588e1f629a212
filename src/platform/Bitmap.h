#pragma once

#include "platform/Canvas.h"
#include "platform/Color.h"

#include <vector>

namespace platform {

// An off-screen 32-bit surface with its canvas; white when new.
// Not copyable or movable: its canvas refers to it.
class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A new size makes the whole bitmap white again.
    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    Pixel pixel(int x, int y) const { return m_pixels[index(x, y)]; }
    void setPixel(int x, int y, Pixel p) { m_pixels[index(x, y)] = p; }
    Pixel* row(int y) { return m_pixels.data() + index(0, y); }
    const Pixel* row(int y) const { return m_pixels.data() + index(0, y); }

    Canvas& canvas() { return m_canvas; }
    const Canvas& canvas() const { return m_canvas; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
    Canvas m_canvas;
};

} // namespace platform
