/*
 * Sets up world, music and enemy table before switching the timers on; closing closes Form2 too.
 */
#include "game/Music.h"
#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"

void TForm1::FormShow()
{
    NewWorld();
    PlayLevelMusic(Level);
    BeginLevel();
    SpaceTimer.setEnabled(true);
    FTimer.setEnabled(true);
}

void TForm1::FormClose()
{
    Form2->close();
}
