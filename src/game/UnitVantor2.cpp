#include "game/UnitVantor2.h"
#include "game/Assets.h"
#include "game/Music.h"
#include "game/Sounds.h"
#include "game/UnitVantor.h"
#include "gamefiles/Progress.h"
#include "platform/drawing/PictureFiles.h"
#include "texts/Texts.h"

TForm2* Form2 = nullptr;

namespace {

platform::PictureBox* addPicture(TForm2& form, platform::Rect bounds, std::string_view assetName)
{
    return &form.add<platform::PictureBox>(bounds, platform::decodeJpeg(embeddedAsset(assetName)));
}

} // namespace

TForm2::TForm2()
{
    caption = "Form2";
    borderStyle = platform::BorderStyle::None;
    maximized = true;
    color = platform::clBlack;
    outerBounds = { 147, 246, 147 + 688, 246 + 407 };
    setFrame({ 1024, 768 });

    // Later pictures lie on top of earlier ones.
    Image1 = addPicture(*this, { 0, 0, 1024, 768 }, "title-background.jpg");
    Image2 = addPicture(*this, { 72, 416, 72 + 322, 416 + 143 }, texts::chosenTexts().playPicture);
    Image3 = addPicture(*this, { 64, 576, 64 + 322, 576 + 143 }, texts::chosenTexts().exitPicture);
    onShow = [this] { FormShow(); };
    Image2->onClick = [this] { Image2Click(); };
    Image3->onClick = [this] { Image3Click(); };
    // A pad's A and Start play; the title has nothing else for them.
    padScene = [] { return platform::PadScene::Menu; };
    padConfirm = Image2;
}

void TForm2::FormShow() { PlayTitleMusic(); }

void TForm2::Image2Click()
{
    PlaySound(Sound::TitleClick);
    // The game is shown before line 2 is read, so FormShow sees the old LevelCount.
    gamefiles::LoadProgress(Level, LevelCount, [this] {
        Form1->show();
        hide();
    });
}

void TForm2::Image3Click()
{
    PlaySound(Sound::TitleClick);
    Form1->close();
    close();
}
