/*
 * Stores drawing operations as items and replays them in order onto a bitmap, whole or a band at a
 * time. Recording goes through add, which also grows the area still to be reported. Items before
 * index m_reported have had their change reported, later ones have not; markReported moves that
 * mark to the end, while forgetReported and clear drop items and set it to zero. Replaying leaves
 * the list unchanged.
 */
#include "platform/drawing/DrawList.h"

#include "platform/drawing/ImageList.h"
#include "platform/drawing/Rectangles.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Room for two busy frames of the game (some 350 items each: the last frame
// stays until the next covers it), so that recording allocates nothing.
constexpr std::size_t ReservedItems = 1024;

ClipRect unite(const ClipRect& a, const ClipRect& b)
{
    // A reset reach is all zeros, and a plain union would stretch it to the origin: with 50, 60,
    // 70, 80 it would give 0, 0, 70, 80.
    if (a.empty())
        return b;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

} // namespace

DrawList::DrawList()
{
    m_items.reserve(ReservedItems);
}

void DrawList::add(Item item)
{
    m_reach = unite(m_reach, item.reach);
    m_items.push_back(std::move(item));
}

void DrawList::image(std::shared_ptr<const ImageList::Frame> frame, const ClipRect& reach, std::int32_t x, std::int32_t y,
    std::int32_t copies, PictureId id)
{
    add({ .kind = Kind::Image, .reach = reach, .bounds = {}, .frame = std::move(frame), .x = x, .y = y, .copies = copies,
        .id = id });
}

void DrawList::fill(const ClipRect& reach, Pixel color)
{
    add({ .kind = Kind::Fill, .reach = reach, .bounds = reach, .color = color });
}

void DrawList::rectangle(const ClipRect& bounds, const ClipRect& reach, Pixel brush)
{
    add({ .kind = Kind::Rectangle, .reach = reach, .bounds = bounds, .color = brush });
}

void DrawList::markReported()
{
    m_reported = m_items.size();
    m_reach = {};
}

// Filled areas and rectangles set all of their reach; pictures where they have no mask.
bool DrawList::setsEveryPixel(const Item& item)
{
    return item.kind != Kind::Image || ImageList::opaque(*item.frame);
}

bool DrawList::newDrawingCovers(const ClipRect& area) const
{
    // For an area of 100 rows, full-width strips 0 to 40 and then 40 to 100 cover it. Recorded the
    // other way round, the lower strip is passed over because its top lies beyond coveredTo, and
    // the answer is no.
    std::int64_t coveredTo = area.top;
    for (auto item = m_items.begin() + static_cast<std::ptrdiff_t>(m_reported); item != m_items.end(); ++item) {
        const ClipRect& reach = item->reach;
        if (reach.left <= area.left && reach.right >= area.right && reach.top <= coveredTo && setsEveryPixel(*item))
            coveredTo = std::max(coveredTo, reach.bottom);
    }
    return area.empty() || coveredTo >= area.bottom;
}

void DrawList::forgetReported()
{
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_reported));
    // m_reach needs no change, as markReported emptied it before the remaining items were added.
    m_reported = 0;
}

void DrawList::drawWithin(Bitmap& target, const ClipRect& clip, std::int64_t shiftUp) const
{
    drawMoved(target, clip, shiftUp, {});
}

void DrawList::drawMoved(Bitmap& target, const ClipRect& clip, std::int64_t shiftUp, std::span<const Offset> offsets) const
{
    // Items and clip use the full bitmap's rows, the target shifted ones: with clip 64 to 96 and
    // shiftUp 64, a picture at y 70 is drawn at 6, within 0 to 32.
    const ClipRect shiftedClip = clip.moved(0, -shiftUp);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const Offset offset = i < offsets.size() ? offsets[i] : Offset {};
        const std::int64_t dy = offset.dy - shiftUp;
        // A moved drawing may reach where it did not; the drawing clips it.
        const bool moved = offset.dx != 0 || offset.dy != 0;
        if (!moved && (item.reach.bottom <= clip.top || item.reach.top >= clip.bottom))
            continue;
        switch (item.kind) {
        case Kind::Image:
            ImageList::drawWithin(target, shiftedClip, *item.frame, item.x + offset.dx, item.y + dy, item.copies);
            break;
        case Kind::Fill:
            fillArea(target, item.bounds.moved(offset.dx, dy), shiftedClip, item.color);
            break;
        case Kind::Rectangle:
            // The unclipped bounds keep the outline on the rectangle's real edges instead of along
            // each band's edge.
            drawRectangle(target, item.bounds.moved(offset.dx, dy), shiftedClip, item.color);
            break;
        }
    }
}

void DrawList::placements(std::vector<Placement>& out) const
{
    out.clear();
    for (const Item& item : m_items) {
        if (item.kind != Kind::Image) {
            // Fills and rectangles get an entry too, so that entry i belongs to item i, the same
            // index by which drawMoved takes its offsets.
            out.push_back({ .bounds = item.bounds });
            continue;
        }
        const Size size = ImageList::size(*item.frame);
        out.push_back({ .id = item.id, .x = item.x, .y = item.y,
            .bounds = ClipRect::sized(item.x, item.y, std::int64_t { size.width } * item.copies, size.height) });
    }
}

void DrawList::clear()
{
    m_items.clear();
    m_reported = 0;
    m_reach = {};
}

} // namespace platform
