/*
 * Keeps drawing steps in one vector and replays them in order through ImageList and the box
 * functions. Replay may be repeated with different clips, as it changes nothing in the list; only
 * clear empties it.
 */
#include "platform/DrawList.h"

#include "platform/Boxes.h"
#include "platform/ImageList.h"

#include <algorithm>

namespace platform {

namespace {

// Room for a busy frame of the game, so that recording one allocates nothing.
constexpr std::size_t ReservedItems = 1024;

// An empty box must not take part: its zeros would stretch the union of a box at (50, 50) back to
// the corner (0, 0).
ClipBox unite(const ClipBox& a, const ClipBox& b)
{
    if (a.empty())
        return b;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

} // namespace

DrawList::DrawList()
{
    m_items.reserve(ReservedItems);
}

void DrawList::add(const Item& item)
{
    m_items.push_back(item);
    m_reach = unite(m_reach, item.reach);
}

void DrawList::image(const ImageList& list, const ClipBox& reach, std::int32_t x, std::int32_t y, int index, std::int32_t copies)
{
    // Only the address of the image list is kept, so that list must stay alive and in place until
    // this one is cleared.
    add({ .kind = Kind::Image, .reach = reach, .box = {}, .list = &list, .x = x, .y = y, .index = index, .copies = copies });
}

void DrawList::fill(const ClipBox& reach, Pixel color)
{
    add({ .kind = Kind::Fill, .reach = reach, .box = reach, .color = color });
}

void DrawList::rectangle(const ClipBox& box, const ClipBox& reach, Pixel brush)
{
    // Keeps the unclipped box besides the reach, as the outline belongs on its true edges.
    add({ .kind = Kind::Rectangle, .reach = reach, .box = box, .color = brush });
}

void DrawList::drawWithin(Bitmap& target, const ClipBox& clip) const
{
    for (const Item& item : m_items) {
        // Skips by rows alone; columns are clipped by the drawing calls.
        if (item.reach.bottom <= clip.top || item.reach.top >= clip.bottom)
            continue;
        switch (item.kind) {
        case Kind::Image:
            item.list->drawWithin(target, clip, item.x, item.y, item.index, item.copies);
            break;
        case Kind::Fill:
            fillBox(target, item.box, clip, item.color);
            break;
        case Kind::Rectangle:
            drawRectangle(target, item.box, clip, item.color);
            break;
        }
    }
}

void DrawList::clear()
{
    m_items.clear();
    m_reach = {};
}

} // namespace platform
