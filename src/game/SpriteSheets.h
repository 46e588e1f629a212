#pragma once

#include "platform/drawing/ImageList.h"

#include <cstdint>
#include <span>
#include <string>

class TForm1;

// Fills the game form's six sprite sheets from the pictures built into the program.
void LoadSpriteSheets(TForm1& form);

// Adds the `frames` frames of one sheet to `list`: a PNG (named `name` in
// errors) whose frames lie side by side, each of the list's size. Throws
// platform::Error when the picture is missing, unreadable or of another size.
void AddSheetFrames(platform::ImageList& list, const std::string& name, std::span<const std::uint8_t> png, int frames);
