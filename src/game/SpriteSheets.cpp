/*
 * Cuts PNG sheets built into the program into equal frames and adds them to the form's image
 * lists. LoadSpriteSheets names each sheet and its frame count, fillList looks up the bytes, and
 * AddSheetFrames decodes and checks them before cutFrame copies out each frame. A sheet of the
 * wrong size throws before its list has gained a frame.
 */
#include "game/SpriteSheets.h"
#include "game/Assets.h"
#include "game/UnitVantor.h"
#include "platform/component/Error.h"
#include "platform/drawing/PictureFiles.h"
#include "texts/Texts.h"

#include <string>

namespace {

// Frame `index` of a sheet whose frames lie side by side, each `width` wide.
platform::MaskedPicture cutFrame(const platform::MaskedPicture& sheet, int index, int width)
{
    platform::MaskedPicture frame;
    frame.width = width;
    frame.height = sheet.height;
    frame.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(sheet.height));
    frame.opaque.reserve(frame.pixels.capacity());
    for (int y = 0; y < sheet.height; ++y) {
        // Pixels are stored row by row: in a sheet 300 wide, row 2 of frame 1 at width 100 starts
        // at 2 * 300 + 100 = 700.
        auto first = static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width)
            + static_cast<std::size_t>(index) * static_cast<std::size_t>(width);
        frame.pixels.insert(frame.pixels.end(), sheet.pixels.begin() + first, sheet.pixels.begin() + first + width);
        frame.opaque.insert(frame.opaque.end(), sheet.opaque.begin() + first, sheet.opaque.begin() + first + width);
    }
    return frame;
}

void fillList(platform::ImageList& list, const std::string& assetName, int frames)
{
    AddSheetFrames(list, assetName, embeddedAsset(assetName), frames);
}

} // namespace

void AddSheetFrames(platform::ImageList& list, const std::string& name, std::span<const std::uint8_t> png, int frames)
{
    if (png.empty())
        throw platform::Error("The picture " + name + " is not built into the program");

    platform::MaskedPicture sheet = platform::decodePng(png);
    // cutFrame does no range checks of its own and relies on this exact match; eight frames of 75
    // x 75 need a 600 x 75 sheet.
    if (sheet.width != list.width() * frames || sheet.height != list.height())
        throw platform::Error("The picture " + name + " is " + std::to_string(sheet.width) + " x "
                              + std::to_string(sheet.height) + " pixels instead of " + std::to_string(frames)
                              + " frames of " + std::to_string(list.width()) + " x " + std::to_string(list.height()));

    for (int index = 0; index < frames; ++index)
        list.add(cutFrame(sheet, index, list.width()));
}

void LoadSpriteSheets(TForm1& form)
{
    fillList(form.ImageList1, "tiles.png", 1);
    fillList(form.VantorList, "vantor.png", 3);
    fillList(form.ShootList, "shots.png", 3);
    fillList(form.TIEList, "enemies.png", 8);
    fillList(form.BamList, "explosions.png", 3);
    // This picture depends on the chosen texts, so they must be settled before the form is
    // constructed.
    fillList(form.MessageList, std::string(texts::chosenTexts().messagesPicture), 3);
}
