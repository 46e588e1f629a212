#pragma once

#include "Harmony.h"
#include "Random.h"

#include <vector>

// A melody over a section's eight bars: notes on rows 0..127, each held until
// the next event. A rest is an event without a pitch.
struct MelodyNote {
    int row;
    int pitch; // MIDI, or Rest
};
constexpr int Rest = -1;

// A melody that repeats a two-bar rhythm over the chords, moving by steps
// between chord tones on the strong beats, and ends on a long chord tone.
// `drive` from 0 to 1 shortens the notes; `lowestStep` places its register.
std::vector<MelodyNote> melody(const Harmony& harmony, const std::vector<int>& chords, double drive,
                               int lowestStep, Random& random);
