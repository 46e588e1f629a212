/*
 * Brings the game to a chosen state by playing it. reach writes small levels, starts from the
 * title and lets one or two ticks pass, then checks where the game stands. disturb comes after it,
 * since its keys need the open game window.
 */
#include "PlayStates.h"

#include "platform/component/Keys.h"

using namespace platform;

const char* nameOf(PlayState state)
{
    switch (state) {
    case PlayState::Playing:
        return "Playing";
    case PlayState::Paused:
        return "Paused";
    case PlayState::ShipLost:
        return "ShipLost";
    case PlayState::LevelDone:
        return "LevelDone";
    case PlayState::GameDone:
        return "GameDone";
    }
    return "?";
}

void PlayStates::reach(PlayState state)
{
    writeLevel(4, levels::calm);
    switch (state) {
    case PlayState::Playing:
    case PlayState::Paused:
        writeLevel(3, levels::calm);
        startAt("3\r\n10");
        advance(Tick);
        if (state == PlayState::Paused)
            press(KeyP);
        break;
    case PlayState::ShipLost:
        writeLevel(3, levels::ramming);
        startAt("3\r\n10");
        advance(2 * Tick);
        ASSERT_LE(Player.Health, 0);
        break;
    case PlayState::LevelDone:
        writeLevel(3, levels::quick);
        startAt("3\r\n10");
        advance(Tick);
        ASSERT_EQ(Level, 4);
        break;
    // The save says 10 of 10, so the tick that ends level 10 takes Level to 11, one past the
    // count.
    case PlayState::GameDone:
        writeLevel(10, levels::quick);
        startAt("10\r\n10");
        advance(Tick);
        ASSERT_EQ(Level, 11);
        break;
    }
    // A failed ASSERT ends only reach; the calling test still runs on.
    ASSERT_EQ(Form1->SpaceTimer.enabled(), state == PlayState::Playing);
    ASSERT_TRUE(Form1->visible());
    ASSERT_TRUE(backend.boxes().empty());
}

void PlayStates::disturb()
{
    down(KeyDown);
    advance(2 * Tick);
    up(KeyDown);
    press(KeyAlt);
}
