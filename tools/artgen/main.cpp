// Draws the game's artwork and writes it to the assets folder:
//   artgen ASSETS_DIR [--icons DIR] [--preview DIR]
// With --icons it also writes the menu icons (vantor-SIZE.png) to DIR, with
// --preview enlarged frames and a sample scene.

#include "Frame.h"
#include "Icon.h"
#include "PictureWriters.h"
#include "Preview.h"
#include "Sheets.h"
#include "TitlePictures.h"
#include "Wording.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <string>

namespace {

void writeSheet(const std::string& folder, const std::string& name, const std::vector<QImage>& frames)
{
    writePng(sheetOf(frames), folder + "/" + name);
}

// Writes the pictures without lettering first and then those with lettering, language by language.
// An exception on the way passes through to main, and the files already written stay in place.
int generate(const std::string& assets, const std::string& icons, const std::string& preview)
{
    // The Russian messages in this set serve the previews below; the message sheets themselves are
    // written in the language loop.
    SpriteSheets sheets { backgroundTileFrames(), playerShipFrames(), shotFrames(),
                          enemyFrames(),          explosionFrames(),  messageFrames(russianWording()) };
    writeSheet(assets, "tiles.png", sheets.tiles);
    writeSheet(assets, "vantor.png", sheets.ship);
    writeSheet(assets, "shots.png", sheets.shots);
    writeSheet(assets, "enemies.png", sheets.enemies);
    writeSheet(assets, "explosions.png", sheets.explosions);

    // Kept in memory because the buttons of each language are made from this image and not from
    // the compressed file.
    QImage background = titleBackground();
    writeJpeg(background, assets + "/title-background.jpg", TitleQuality);

    if (!icons.empty())
        for (int size : IconSizes)
            writePng(gameIcon(size), icons + "/vantor-" + std::to_string(size) + ".png");

    if (!preview.empty()) {
        writePng(framesPreview(sheets, 4), preview + "/frames.png");
        writePng(scenePreview(sheets), preview + "/scene.png");
    }

    // The pictures with lettering, once for each language.
    for (const Wording& wording : { russianWording(), englishWording() }) {
        std::vector<QImage> messages = messageFrames(wording);
        QImage play = titleButtonPicture(background, PlayPlace, wording.play);
        QImage exit = titleButtonPicture(background, ExitPlace, wording.exit);
        const std::string& suffix = wording.fileSuffix;
        writeSheet(assets, "messages" + suffix + ".png", messages);
        writeJpeg(play, assets + "/title-play" + suffix + ".jpg", TitleQuality);
        writeJpeg(exit, assets + "/title-exit" + suffix + ".jpg", TitleQuality);
        if (!preview.empty()) {
            // The five empty sets stand in for the other sheets, so this preview holds the
            // messages of one language alone.
            writePng(framesPreview({ {}, {}, {}, {}, {}, messages }, 4), preview + "/messages" + suffix + ".png");
            writePng(titlePreview(background, play, exit), preview + "/title" + suffix + ".png");
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, so it comes before any drawing. It
    // also takes Qt's own options out of argc and argv, and the loop below sees what is left.
    QGuiApplication application(argc, argv);
    std::string assets;
    std::string icons;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option needs a value after it. As the last argument, "--icons" fails this test and
        // the next ones and ends at the usage message, as does a second plain argument. If an
        // option is repeated, its last value counts.
        if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (arg == "--icons" && i + 1 < argc)
            icons = argv[++i];
        else if (assets.empty() && arg.rfind("--", 0) != 0)
            assets = arg;
        else {
            std::fprintf(stderr, "usage: artgen ASSETS_DIR [--icons DIR] [--preview DIR]\n");
            return 2;
        }
    }
    // Reached with no arguments at all, or with options but no assets folder.
    if (assets.empty()) {
        std::fprintf(stderr, "usage: artgen ASSETS_DIR [--icons DIR] [--preview DIR]\n");
        return 2;
    }
    // The exit status tells the failures apart: 1 for an exception while generating, 2 for a wrong
    // command line.
    try {
        return generate(assets, icons, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
