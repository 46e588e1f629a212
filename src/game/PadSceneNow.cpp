#include "game/UnitVantor.h"

// Where the Enter key would go on (a level's end, the ship's loss, the game's
// end), A and Start go on too. In a pause they stay fire and pause: Enter
// there would restart the level, which a pad's player never means by resuming.
platform::PadScene TForm1::PadSceneNow() const
{
    if (SpaceTimer.enabled())
        return platform::PadScene::Play;
    if (Player.Health <= 0 || LastEnemyGone())
        return platform::PadScene::Stopped;
    return platform::PadScene::Play;
}
