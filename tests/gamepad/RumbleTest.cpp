/*
 * Checks which events shake the pad and how hard, by the motor strengths that VirtualPad records
 * in rumbles. The tests with rumble on clear that record once play is reached, so that only their
 * own steps are measured.
 */
#include "PadProgram.h"

#include "game/World.h"

using namespace platform;

namespace {

// An enemy shot placed where the next tick finds it on the ship.
void shotOnTheShip(std::int32_t damage)
{
    TShoot& shot = EnemyShots[1];
    shot.X = Player.X;
    shot.Y = Player.Y + 30;
    shot.SpeedX = 0;
    shot.Damage = damage;
    shot.Active = 1;
}

using Feel = std::pair<Uint16, Uint16>;

TEST_F(PadProgram, AHitKnocksLightlyALossShakesHard)
{
    reach(PlayState::Playing);
    pad->rumbles.clear();
    shotOnTheShip(10);
    advance(Tick);
    ASSERT_EQ(Player.Health, 90);
    ASSERT_EQ(pad->rumbles.size(), 1u);
    const Feel hit = pad->rumbles.back();

    // Health stands at 90, so a damage of 100 takes it to 0 or below.
    shotOnTheShip(100);
    advance(2 * Tick);
    ASSERT_LE(Player.Health, 0);
    ASSERT_FALSE(Form1->SpaceTimer.enabled());
    ASSERT_GE(pad->rumbles.size(), 2u);
    const Feel loss = pad->rumbles.back();

    EXPECT_GT(hit.first + hit.second, 0);
    EXPECT_GT(loss.first, hit.first) << "the heavy motor runs harder for a loss";
}

TEST_F(PadProgram, PlayWithoutHitsDoesNotShake)
{
    reach(PlayState::Playing);
    pad->rumbles.clear();
    hold(SDL_CONTROLLER_BUTTON_A);
    advance(2000);
    EXPECT_TRUE(pad->rumbles.empty());
}

class RumbleOff : public PadProgram {
protected:
    RumbleOff()
        : PadProgram(GamepadOptions { .rumble = false })
    {
    }
};

TEST_F(RumbleOff, NothingShakes)
{
    // The record is not cleared here, so a rumble on the way to the lost ship would count as well.
    reach(PlayState::ShipLost);
    EXPECT_TRUE(pad->rumbles.empty());
}

} // namespace
