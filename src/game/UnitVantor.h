#pragma once

#include "game/HandlerTap.h"
#include "game/Sounds.h"
#include "game/World.h"
#include "gamefiles/TextFile.h"
#include "platform/component/Form.h"
#include "platform/component/Timer.h"
#include "platform/drawing/DeferredDrawing.h"
#include "platform/drawing/ImageList.h"

#include <cstdint>
#include <string>

// The period of the frame tick, and of the repeat fire while a fire key is held.
inline constexpr std::int32_t TickMilliseconds = 50;
inline constexpr std::int32_t RepeatFireMilliseconds = 250;

// The game window: where play is seen, with the sprite sheets and the four
// timers that drive it.
class TForm1 : public platform::Form {
public:
    TForm1();

    platform::Timer SpaceTimer;
    platform::ImageList ImageList1 { 100, 100 };
    platform::ImageList VantorList { 100, 100 };
    platform::Timer FTimer;
    platform::Timer MoveTimer;
    platform::ImageList ShootList { 60, 30 };
    platform::ImageList TIEList { 75, 75 };
    platform::ImageList BamList { 100, 100 };
    platform::Timer ShootTimer;
    platform::ImageList MessageList { 200, 120 };
    // Where each band of the frame is drawn on its way to the window.
    platform::Bitmap FrameBand { BackBufferWidth, platform::DeferredDrawing::BandRows };
    // The player's choice: play pauses when another program takes the keyboard.
    bool PauseWhenInactive = false;
    // Sees every event the handlers receive (the replay recorder); none by default.
    HandlerTap* Tap = nullptr;

    void FormShow();
    void FormClose();
    void SpaceTimerTimer();
    void FTimerTimer();
    void MoveTimerTimer();
    void ShootTimerTimer();
    void FormKeyDown(std::uint16_t key, platform::ShiftState shift);
    void FormKeyUp(std::uint16_t key, platform::ShiftState shift);
    void FormKeyboardLost(platform::KeyboardLoss where);
    void CorrectNumber(std::int32_t code, const std::string& fileName);
    void BeginLevel();
    // What a gamepad's buttons mean in the state play is in now.
    platform::PadScene PadSceneNow() const;

private:
    void EnterAction();
    // Runs `handler` for `event` with the tap looking on.
    template<class Handler>
    void Tapped(const HandlerEvent& event, Handler&& handler);
    void ShotSound(Sound sound);
};

extern TForm1* Form1;

// Working variables of level loading; they keep their last values.
extern std::string LevelText;
extern std::string LineText;
extern std::int32_t ReadCode;
extern gamefiles::TextFile LevelFile;
