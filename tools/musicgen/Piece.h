#pragma once

#include "Synth.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What sets one piece apart from another: its key, tempo, instruments, how
// hard it drives, and the seed its melodies grow from.

using Scale = std::array<int, 7>; // semitones above the tonic

namespace scales {
constexpr Scale Major = { 0, 2, 4, 5, 7, 9, 11 };
constexpr Scale Lydian = { 0, 2, 4, 6, 7, 9, 11 };
constexpr Scale Mixolydian = { 0, 2, 4, 5, 7, 9, 10 };
constexpr Scale Dorian = { 0, 2, 3, 5, 7, 9, 10 };
constexpr Scale Minor = { 0, 2, 3, 5, 7, 8, 10 };
constexpr Scale Phrygian = { 0, 1, 3, 5, 7, 8, 10 };
constexpr Scale HarmonicMinor = { 0, 2, 3, 5, 7, 8, 11 };
} // namespace scales

enum class Melodic { Lead, Bell };
enum class Arpeggio { Pluck, Bell };

struct Piece {
    std::string file;      // "title.xm", "level1.xm" ...
    std::string name;      // the module's own title
    std::string key;       // for people: "D dorian"
    int tonic;             // MIDI number of the key's tonic, between 57 (A3) and 68 (G#4)
    Scale scale;
    int bpm;               // beats a minute, four rows a beat
    double drive;          // 0 calm and sparse .. 1 driving
    std::vector<int> chords; // scale degrees (0-based), one a bar, eight bars
    Wave padWave;
    double padCutoff;
    Wave bassWave;
    double bassCutoff;
    Melodic melody;
    Wave leadWave;
    Arpeggio arpeggio;
    std::uint32_t seed;
    double trimDb; // evens out the pieces' loudness: added to every note's level
};

// The title's piece and then one for each level, first to last.
std::vector<Piece> allPieces();
