#pragma once

#include "platform/ClipBox.h"
#include "platform/Color.h"

#include <cstdint>
#include <vector>

namespace platform {

class Bitmap;
class ImageList;

// Drawing on one bitmap, kept to be done later: image-list pictures, filled
// boxes and rectangles, each with the area of the bitmap it changes. Done
// in the order recorded, part by part if need be, it gives the same pixels
// as when drawn at once.
class DrawList {
public:
    DrawList();

    // `reach` is the area each changes, already clipped to the bitmap and not empty.
    void image(const ImageList& list, const ClipBox& reach, std::int32_t x, std::int32_t y, int index, std::int32_t copies);
    void fill(const ClipBox& reach, Pixel color);
    void rectangle(const ClipBox& box, const ClipBox& reach, Pixel brush);

    bool empty() const { return m_items.empty(); }
    // The area that all of it changes together.
    const ClipBox& reach() const { return m_reach; }

    // Does, in order, the part of everything recorded that lies inside `clip`.
    void drawWithin(Bitmap& target, const ClipBox& clip) const;
    void clear();

private:
    enum class Kind : std::uint8_t { Image, Fill, Rectangle };
    struct Item {
        Kind kind;
        ClipBox reach;
        ClipBox box;
        Pixel color = 0;
        const ImageList* list = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
        int index = 0;
        std::int32_t copies = 0;
    };

    void add(const Item& item);

    std::vector<Item> m_items;
    ClipBox m_reach;
};

} // namespace platform
