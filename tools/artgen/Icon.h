#pragma once

#include <QImage>

// The menu icon at `size` x `size` pixels: the player's fighter climbing
// across a rounded tile of deep space, its engines and gun glows lit.
QImage gameIcon(int size);

// The sizes written to the hicolor icon theme.
inline constexpr int IconSizes[] = { 48, 64, 128, 256 };
