#include "platform/ImageList.h"

#include "platform/Bitmap.h"
#include "platform/ClipBox.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

ImageList::ImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void ImageList::add(const MaskedPicture& frame)
{
    const auto area = static_cast<std::size_t>(std::max(frame.width, 0)) * static_cast<std::size_t>(std::max(frame.height, 0));
    if (frame.width != m_width || frame.height != m_height || frame.pixels.size() != area || frame.opaque.size() != area)
        throw Error("A picture of " + std::to_string(frame.width) + " x " + std::to_string(frame.height)
            + " does not fit an image list of " + std::to_string(m_width) + " x " + std::to_string(m_height));

    Frame stored { frame, false, {} };
    for (int row = 0; row < frame.height; ++row) {
        const std::uint8_t* mask = frame.opaque.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width);
        int column = 0;
        while (column < frame.width) {
            while (column < frame.width && mask[column] == 0)
                ++column;
            const int first = column;
            while (column < frame.width && mask[column] != 0)
                ++column;
            if (column > first)
                stored.runs.push_back({ row, first, column - first });
        }
    }
    stored.fullyOpaque = std::all_of(frame.opaque.begin(), frame.opaque.end(), [](std::uint8_t o) { return o != 0; });
    m_frames.push_back(std::move(stored));
}

void ImageList::draw(Canvas& canvas, std::int32_t x, std::int32_t y, int index) const
{
    if (index < 0 || index >= count())
        return;
    const Frame& frame = m_frames[static_cast<std::size_t>(index)];
    Bitmap& target = canvas.target();
    const ClipBox placed = ClipBox::sized(x, y, m_width, m_height);
    const ClipBox visible = placed.intersect({ 0, 0, target.width(), target.height() });
    if (visible.empty())
        return;

    const Pixel* pixels = frame.picture.pixels.data();
    auto copy = [&](std::int64_t row, std::int64_t left, std::int64_t right) {
        const Pixel* from = pixels + (row - y) * m_width + (left - x);
        std::memcpy(target.row(static_cast<int>(row)) + left, from, static_cast<std::size_t>(right - left) * sizeof(Pixel));
    };

    if (frame.fullyOpaque) {
        for (auto row = visible.top; row < visible.bottom; ++row)
            copy(row, visible.left, visible.right);
    } else {
        for (const Run& run : frame.runs) {
            const std::int64_t row = y + std::int64_t { run.row };
            if (row < visible.top || row >= visible.bottom)
                continue;
            const std::int64_t left = std::max(visible.left, x + std::int64_t { run.first });
            const std::int64_t right = std::min(visible.right, x + std::int64_t { run.first } + run.length);
            if (left < right)
                copy(row, left, right);
        }
    }
    canvas.notifyChanged(visible.toRect());
}

} // namespace platform
