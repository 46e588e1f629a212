#pragma once

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/PixelMemory.h"

#include <memory>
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

    // A new size makes the whole bitmap white again. Given `memory` large
    // enough for that size, the pixels live there; otherwise in the bitmap's own.
    // Drawing recorded on the canvas reaches that memory only when drawn.
    void setSize(int width, int height, std::unique_ptr<PixelMemory> memory = nullptr);
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pixels, with whatever the canvas still holds recorded drawn first.
    Pixel pixel(int x, int y) const
    {
        settle();
        return m_data[index(x, y)];
    }
    void setPixel(int x, int y, Pixel p)
    {
        settle();
        m_data[index(x, y)] = p;
    }
    Pixel* row(int y)
    {
        settle();
        return m_data + index(0, y);
    }
    const Pixel* row(int y) const
    {
        settle();
        return m_data + index(0, y);
    }

    // The memory given to setSize, if the pixels live there.
    PixelMemory* memory() const { return m_memory.get(); }

    Canvas& canvas() { return m_canvas; }
    const Canvas& canvas() const { return m_canvas; }

private:
    void settle() const
    {
        if (m_canvas.recording())
            m_canvas.flush();
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
    std::unique_ptr<PixelMemory> m_memory;
    Pixel* m_data = nullptr;
    Canvas m_canvas;
};

} // namespace platform
