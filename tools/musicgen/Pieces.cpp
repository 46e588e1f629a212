/*
 * Builds the fixed table of eleven pieces, the title's and then one for each of ten levels. The
 * generator's main loop composes, encodes and writes one module per row, so a new row means a new
 * output file. The rows share five number lists, so an edit to one list changes every piece that
 * uses it.
 */
#include "Piece.h"

// The first levels are calm, slow and open; the last fast, dark and driving.
// The trims bring each piece to about -24 dBFS RMS as libopenmpt plays it
// (the median of 400 ms windows, mixed to mono), so no level is louder than
// another.
std::vector<Piece> allPieces()
{
    using namespace scales;
    // Used by levels 1 and 4. Like the four lists after it, it has eight entries, starts on 0 and
    // stays within 0..6.
    const std::vector<int> drifting = { 0, 5, 2, 6, 0, 5, 3, 4 };
    const std::vector<int> rising = { 0, 3, 5, 4, 0, 3, 1, 4 };
    const std::vector<int> floating = { 0, 1, 0, 4, 5, 1, 3, 4 };
    // Stays on 0 for the first two entries of each half. Levels 6, 8 and 10 use it, while 7 and 9
    // take `falling`.
    const std::vector<int> pressing = { 0, 0, 5, 6, 0, 0, 3, 4 };
    const std::vector<int> falling = { 0, 6, 5, 4, 0, 6, 5, 6 };
    // Values are matched by position, so their order must follow Piece. From level 1 to 10 the
    // number after the scale climbs from 84 to 150 and the next from 0.05 to 1.0; the title's 92
    // and 0.25 fall between levels 2 and 3. The trim closes each row and has to be measured again
    // when the row's sound changes.
    return {
        { "title.xm", "Vantor", "D dorian", 62, Dorian, 92, 0.25, rising,
          Wave::Saw, 1400, Wave::Triangle, 900, Melodic::Bell, Wave::Triangle, Arpeggio::Pluck, 0x7171E, -1.5 },
        { "level1.xm", "Vantor 1: Launch", "E minor", 64, Minor, 84, 0.05, drifting,
          Wave::Triangle, 2000, Wave::Sine, 600, Melodic::Lead, Wave::Triangle, Arpeggio::Bell, 0x1001, -2.8 },
        { "level2.xm", "Vantor 2: Drift", "G lydian", 67, Lydian, 90, 0.15, floating,
          Wave::Saw, 1100, Wave::Triangle, 700, Melodic::Bell, Wave::Sine, Arpeggio::Pluck, 0x2002, -1.6 },
        { "level3.xm", "Vantor 3: Outpost", "A dorian", 57, Dorian, 96, 0.3, rising,
          Wave::Square, 1200, Wave::Saw, 700, Melodic::Lead, Wave::Triangle, Arpeggio::Pluck, 0x3003, -2.4 },
        { "level4.xm", "Vantor 4: Nebula", "F minor", 65, Minor, 104, 0.4, drifting,
          Wave::Saw, 1600, Wave::Square, 600, Melodic::Lead, Wave::Square, Arpeggio::Bell, 0x4004, -5.4 },
        { "level5.xm", "Vantor 5: Convoy", "B-flat mixolydian", 58, Mixolydian, 110, 0.5, floating,
          Wave::Triangle, 2500, Wave::Saw, 800, Melodic::Lead, Wave::Saw, Arpeggio::Pluck, 0x5005, -1.9 },
        { "level6.xm", "Vantor 6: Ice Belt", "C dorian", 60, Dorian, 118, 0.6, pressing,
          Wave::Saw, 1800, Wave::Saw, 900, Melodic::Bell, Wave::Triangle, Arpeggio::Pluck, 0x6006, -0.8 },
        { "level7.xm", "Vantor 7: Blockade", "F-sharp minor", 66, Minor, 126, 0.7, falling,
          Wave::Square, 1500, Wave::Saw, 1000, Melodic::Lead, Wave::Square, Arpeggio::Pluck, 0x7007, -3.0 },
        { "level8.xm", "Vantor 8: Red Giant", "D phrygian", 62, Phrygian, 134, 0.8, pressing,
          Wave::Saw, 2200, Wave::Square, 900, Melodic::Lead, Wave::Saw, Arpeggio::Pluck, 0x8008, -3.3 },
        { "level9.xm", "Vantor 9: Fortress", "G harmonic minor", 67, HarmonicMinor, 142, 0.9, falling,
          Wave::Saw, 2600, Wave::Saw, 1100, Melodic::Lead, Wave::Square, Arpeggio::Bell, 0x9009, -2.8 },
        { "level10.xm", "Vantor 10: Core", "E phrygian", 64, Phrygian, 150, 1.0, pressing,
          Wave::Square, 2400, Wave::Saw, 1200, Melodic::Lead, Wave::Saw, Arpeggio::Pluck, 0xA00A, -3.0 },
    };
}
