#pragma once

#include "Piece.h"
#include "Xm.h"

// Writes a piece as a module: a short intro, then sections of eight bars over
// the piece's chords, in an order that runs for about two minutes and then
// starts again after the intro. Each section is two patterns of four bars of
// four beats, four rows to a beat.
xm::Module compose(const Piece& piece);
