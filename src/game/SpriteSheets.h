#pragma once

class TForm1;

// Fills the game form's six sprite sheets from the pictures built into the program.
void LoadSpriteSheets(TForm1& form);
