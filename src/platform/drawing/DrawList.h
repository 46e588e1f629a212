#pragma once

#include "platform/drawing/ClipRect.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/ImageList.h"
#include "platform/drawing/PictureId.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class Bitmap;

// Drawing on one canvas, kept to be done later: image-list pictures, filled
// areas and rectangles, each with the area of the bitmap it changes. Done
// in the order recorded, part by part if need be, it gives the same pixels
// as when drawn at once. None of it reads the bitmap: each pixel ends as the
// last drawing that sets it left it. Each canvas has its own list.
//
// Its change is reported once, when it is done or shown elsewhere; the list
// tells the drawing already reported from what was recorded since.
class DrawList {
public:
    DrawList();

    // `reach` is the area each changes, already clipped to the bitmap and not empty.
    void image(std::shared_ptr<const ImageList::Frame> frame, const ClipRect& reach, std::int32_t x, std::int32_t y,
        std::int32_t copies, PictureId id = {});
    void fill(const ClipRect& reach, Pixel color);
    void rectangle(const ClipRect& bounds, const ClipRect& reach, Pixel brush);

    bool empty() const { return m_items.empty(); }
    // The area that the drawing not yet reported changes together.
    const ClipRect& reach() const { return m_reach; }
    bool allReported() const { return m_reported == m_items.size(); }
    // From now on, everything recorded so far counts as reported.
    void markReported();

    // Whether the drawing recorded since the last report sets every pixel of
    // `area`, whatever was there before. Found for full-width strips recorded
    // top to bottom, as a background is drawn; other coverings are not seen.
    bool newDrawingCovers(const ClipRect& area) const;
    // Drops the drawing already reported, for when what came after covers it.
    void forgetReported();

    // Does, in order, the part of everything recorded that lies inside
    // `clip`, moved up by `shiftUp` rows: a band of a bitmap drawn on a bitmap
    // just one band high.
    void drawWithin(Bitmap& target, const ClipRect& clip, std::int64_t shiftUp = 0) const;
    void clear();

    // A drawing's place and identity, in the order recorded: filled areas
    // and rectangles are no one.
    struct Placement {
        PictureId id;
        std::int32_t x = 0;
        std::int32_t y = 0;
        // Where the picture (all its copies) lies, unclipped.
        ClipRect bounds;
    };
    // Those of everything recorded, into `out`, whose memory is reused.
    void placements(std::vector<Placement>& out) const;
    struct Offset {
        std::int64_t dx = 0;
        std::int64_t dy = 0;
    };
    // As drawWithin, with each drawing moved by its own offset: one for
    // each drawing recorded, in order.
    void drawMoved(Bitmap& target, const ClipRect& clip, std::int64_t shiftUp, std::span<const Offset> offsets) const;

private:
    enum class Kind : std::uint8_t { Image, Fill, Rectangle };
    struct Item {
        Kind kind;
        ClipRect reach;
        ClipRect bounds;
        Pixel color = 0;
        std::shared_ptr<const ImageList::Frame> frame = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t copies = 0;
        PictureId id;
    };

    void add(Item item);
    static bool setsEveryPixel(const Item& item);

    std::vector<Item> m_items;
    std::size_t m_reported = 0;
    ClipRect m_reach;
};

} // namespace platform
