#pragma once

#include "Synth.h"
#include "Xm.h"

// The music's instruments, sampled from the sound effects' synthesizer. Every
// pitched sample is tuned so that a module's note C-4 sounds middle C; the
// held ones loop over a whole number of their waves' cycles, so the loop is
// seamless, and release through a fade.

namespace instruments {

// A held tone of a few detuned voices, slow to rise and to fall.
xm::Instrument pad(Wave wave, double cutoff, double attackSeconds, int bpm);
// A low tone, held while the note lasts.
xm::Instrument bass(Wave wave, double cutoff, int bpm);
// A held melody voice with a gentle vibrato.
xm::Instrument lead(Wave wave, double cutoff, int bpm);
// A short plucked note that dies away by itself.
xm::Instrument pluck(Wave wave, double cutoff, double decaySeconds);
// A soft bell: a sine with a quieter octave and twelfth.
xm::Instrument bell(double decaySeconds);

xm::Instrument kick();
xm::Instrument snare();
xm::Instrument hat();

} // namespace instruments
