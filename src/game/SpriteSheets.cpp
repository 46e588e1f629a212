#include "game/SpriteSheets.h"
#include "game/UnitVantor.h"

// Stand-in sheets until the artwork is built in: each frame is one solid
// colour over its drawn area, everything else masked.

namespace {

struct Area {
    int left;
    int top;
    int right; // inclusive
    int bottom; // inclusive
};

platform::MaskedPicture solidFrame(int width, int height, Area area, platform::Pixel colour)
{
    platform::MaskedPicture frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    frame.opaque.assign(frame.pixels.size(), 0);
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            frame.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = 1;
    return frame;
}

void addFrame(platform::ImageList& list, Area area, platform::Pixel colour)
{
    list.add(solidFrame(list.width(), list.height(), area, colour));
}

} // namespace

void LoadSpriteSheets(TForm1& form)
{
    using platform::rgb;

    addFrame(form.ImageList1, { 0, 0, 99, 99 }, rgb(0, 0, 0));

    addFrame(form.VantorList, { 0, 37, 91, 62 }, rgb(190, 180, 160));
    addFrame(form.VantorList, { 0, 35, 94, 63 }, rgb(195, 185, 165));
    addFrame(form.VantorList, { 0, 35, 94, 63 }, rgb(200, 190, 170));

    addFrame(form.ShootList, { 0, 0, 30, 29 }, rgb(230, 30, 30));
    addFrame(form.ShootList, { 17, 12, 42, 19 }, rgb(40, 220, 40));
    addFrame(form.ShootList, { 0, 8, 54, 21 }, rgb(250, 150, 30));

    addFrame(form.TIEList, { 22, 17, 53, 59 }, rgb(150, 150, 150));
    addFrame(form.TIEList, { 6, 22, 64, 50 }, rgb(140, 140, 145));
    addFrame(form.TIEList, { 6, 22, 64, 50 }, rgb(145, 140, 140));
    addFrame(form.TIEList, { 6, 29, 74, 74 }, rgb(110, 110, 110));
    addFrame(form.TIEList, { 22, 0, 74, 74 }, rgb(70, 70, 70));
    addFrame(form.TIEList, { 0, 0, 74, 74 }, rgb(190, 190, 190));
    addFrame(form.TIEList, { 10, 20, 65, 57 }, rgb(160, 160, 165));
    addFrame(form.TIEList, { 9, 20, 64, 57 }, rgb(165, 160, 160));

    addFrame(form.BamList, { 30, 30, 69, 69 }, rgb(180, 90, 20));
    addFrame(form.BamList, { 15, 15, 84, 84 }, rgb(220, 120, 30));
    addFrame(form.BamList, { 2, 2, 97, 97 }, rgb(255, 160, 40));

    addFrame(form.MessageList, { 19, 35, 183, 80 }, rgb(240, 220, 40));
    addFrame(form.MessageList, { 19, 35, 183, 80 }, rgb(235, 215, 35));
    addFrame(form.MessageList, { 12, 36, 185, 63 }, rgb(245, 225, 45));
}
