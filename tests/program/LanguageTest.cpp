#include "LanguageChoice.h"
#include "PixelCheck.h"
#include "Pixels.h"
#include "PlayStates.h"

#include "game/Assets.h"
#include "game/SpriteSheets.h"
#include "platform/drawing/ImageList.h"
#include "platform/drawing/PictureFiles.h"

#include <ostream>
#include <string>

using namespace platform;

namespace {

// The game as its main starts it with English chosen: the choice comes before
// the windows are made.
class InEnglish : private LanguageChoice, public PlayStates {
protected:
    InEnglish()
        : LanguageChoice(texts::Language::English)
    {
    }
};

TEST_F(InEnglish, TheTitleShowsTheEnglishStartAndExitPictures)
{
    const struct {
        const PictureBox* place;
        const char* english;
        const char* russian;
    } pictures[] = { { Form2->Image2, "title-play-en.jpg", "title-play.jpg" },
                     { Form2->Image3, "title-exit-en.jpg", "title-exit.jpg" } };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.english);
        const Rect& at = picture.place->bounds();
        auto onTitle = [&](int x, int y) { return Form2->surface().pixel(at.left + x, at.top + y); };
        EXPECT_TRUE(pixelsMatch(*decodeJpeg(embeddedAsset(picture.english)), onTitle));
        EXPECT_FALSE(pixelsMatch(*decodeJpeg(embeddedAsset(picture.russian)), onTitle));
    }
}

TEST_F(InEnglish, TheBoxesSpeakEnglish)
{
    // Line 1 of the level and line 2 of the progress file are no numbers.
    writeLevel(3, "abc\r\n" + levels::calm.substr(levels::calm.find('\n') + 1));
    startAt("3\r\nzz");
    ASSERT_EQ(backend.boxes().size(), 2u);
    EXPECT_EQ(backend.boxes()[0].text, "Error reading from the file Levels\\LevVTR3.lvl. Wrong data format. "
                                       "The program may not work correctly. To avoid errors, reinstall the program.");
    EXPECT_EQ(backend.boxes()[1].text,
              "Error reading from the file Userdata.usd. Invalid data format. Use the Kelmor utility to fix the error.");
}

struct EndOfPlay {
    PlayState state;
    int picture; // in the sheet: level completed, ship lost, all levels completed
};

void PrintTo(const EndOfPlay& end, std::ostream* out) { *out << nameOf(end.state); }

class EnglishEndOfPlay : public InEnglish, public ::testing::WithParamInterface<EndOfPlay> { };

// The picture at the end of play is the English one, on the window's own pixels.
TEST_P(EnglishEndOfPlay, ShowsTheEnglishPicture)
{
    reach(GetParam().state);
    ImageList english(200, 120);
    ImageList russian(200, 120);
    AddSheetFrames(english, "messages-en.png", embeddedAsset("messages-en.png"), 3);
    AddSheetFrames(russian, "messages.png", embeddedAsset("messages.png"), 3);
    EXPECT_TRUE(showsFrame(Form1->surface(), english, GetParam().picture, 350, 300));
    EXPECT_FALSE(showsFrame(Form1->surface(), russian, GetParam().picture, 350, 300));
}

INSTANTIATE_TEST_SUITE_P(, EnglishEndOfPlay,
    ::testing::Values(EndOfPlay { PlayState::LevelDone, 0 }, EndOfPlay { PlayState::ShipLost, 1 },
                      EndOfPlay { PlayState::GameDone, 2 }),
    [](const auto& info) { return std::string(nameOf(info.param.state)); });

} // namespace
