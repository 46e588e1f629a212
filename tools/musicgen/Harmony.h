#pragma once

#include "Piece.h"

#include <array>

// Pitches in a piece's key, as MIDI numbers (60 is middle C). A step is a
// place in the scale counted from the tonic: 7 is the tonic an octave up.
class Harmony {
public:
    explicit Harmony(const Piece& piece) : tonic_(piece.tonic), scale_(piece.scale) { }

    int pitch(int step) const
    {
        const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
        return tonic_ + 12 * octave + scale_[step - 7 * octave];
    }
    // Whether a step is one of the triad's on the chord built on `degree`.
    static bool inChord(int step, int degree)
    {
        const int offset = ((step - degree) % 7 + 7) % 7;
        return offset == 0 || offset == 2 || offset == 4;
    }
    // The triad on `degree`, its root between the tonic and a seventh above.
    std::array<int, 3> triad(int degree) const { return { pitch(degree), pitch(degree + 2), pitch(degree + 4) }; }
    int tonic() const { return tonic_; }

private:
    int tonic_;
    Scale scale_;
};

// MIDI numbers as a module's notes: middle C is C-4, the format's 49.
inline int moduleNote(int midi)
{
    const int note = midi - 11;
    return note < 1 ? 1 : note > 96 ? 96 : note;
}
