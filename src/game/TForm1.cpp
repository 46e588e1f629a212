#include "game/SpriteSheets.h"
#include "game/UnitVantor.h"

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    caption = "Form1";
    borderStyle = platform::BorderStyle::None;
    maximized = true;
    cursor = platform::CursorShape::Cross;
    color = platform::clBtnFace;
    setFrame({ BackBufferWidth, BackBufferHeight });

    SpaceTimer.setInterval(TickMilliseconds);
    FTimer.setInterval(250);
    MoveTimer.setInterval(50);
    ShootTimer.setInterval(RepeatFireMilliseconds);
    SpaceTimer.onTimer = [this] { SpaceTimerTimer(); };
    FTimer.onTimer = [this] { FTimerTimer(); };
    MoveTimer.onTimer = [this] { MoveTimerTimer(); };
    ShootTimer.onTimer = [this] { ShootTimerTimer(); };

    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
    onKeyDown = [this](std::uint16_t key, platform::ShiftState shift) { FormKeyDown(key, shift); };
    onKeyUp = [this](std::uint16_t key, platform::ShiftState shift) { FormKeyUp(key, shift); };
    onKeyboardLost = [this](platform::KeyboardLoss where) { FormKeyboardLost(where); };
    padScene = [this] { return PadSceneNow(); };

    LoadSpriteSheets(*this);
    LoadSounds();
}
