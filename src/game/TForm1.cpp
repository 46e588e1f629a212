/*
 * Sets up the game window and routes its timer, key, show, close and keyboard-loss events to the
 * form's handlers. Each of these callbacks goes through Tapped, which reports the event to the
 * tap, if one is set, before and after the handler runs. padScene skips the tap, since it only
 * answers a question about the current state.
 */
#include "game/SpriteSheets.h"
#include "game/UnitVantor.h"

TForm1* Form1 = nullptr;

template<class Handler>
void TForm1::Tapped(const HandlerEvent& event, Handler&& handler)
{
    // The local copy makes both reports go to the same tap, even if the handler changes Tap.
    HandlerTap* const tap = Tap;
    if (tap == nullptr) {
        handler();
        return;
    }
    tap->received(event);
    // The destructor reports the end of the event even when the handler leaves by an exception.
    struct After {
        HandlerTap& tap;
        const HandlerEvent& event;
        ~After() { tap.handled(event); }
    } after { *tap, event };
    handler();
}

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
    using Kind = HandlerEvent::Kind;
    SpaceTimer.onTimer = [this] { Tapped({ Kind::SpaceTimer }, [this] { SpaceTimerTimer(); }); };
    FTimer.onTimer = [this] { Tapped({ Kind::FTimer }, [this] { FTimerTimer(); }); };
    MoveTimer.onTimer = [this] { Tapped({ Kind::MoveTimer }, [this] { MoveTimerTimer(); }); };
    ShootTimer.onTimer = [this] { Tapped({ Kind::ShootTimer }, [this] { ShootTimerTimer(); }); };

    onShow = [this] { Tapped({ Kind::Show }, [this] { FormShow(); }); };
    onClose = [this] { Tapped({ Kind::Close }, [this] { FormClose(); }); };
    onKeyDown = [this](std::uint16_t key, platform::ShiftState shift) {
        // Capturing by reference works because Tapped runs the handler before it returns.
        Tapped({ Kind::KeyDown, key, shift }, [&] { FormKeyDown(key, shift); });
    };
    onKeyUp = [this](std::uint16_t key, platform::ShiftState shift) {
        Tapped({ Kind::KeyUp, key, shift }, [&] { FormKeyUp(key, shift); });
    };
    onKeyboardLost = [this](platform::KeyboardLoss where) {
        Tapped({ .kind = Kind::KeyboardLost, .loss = where }, [&] { FormKeyboardLost(where); });
    };
    padScene = [this] { return PadSceneNow(); };

    LoadSpriteSheets(*this);
    LoadSounds();
}
