#pragma once

#include <cstdint>
#include <vector>

// Building blocks of the sound effects: a sound is a vector of samples in
// -1..1 at SampleRate, made from oscillators and noise, shaped by envelopes
// and filters. Everything is deterministic: noise comes from a fixed seed.

constexpr int SampleRate = 44100;

using Signal = std::vector<double>;

int samplesFor(double seconds);

// A tone whose frequency glides exponentially from `from` to `to` Hz.
enum class Wave { Sine, Square, Saw, Triangle };
Signal sweep(Wave wave, double from, double to, double seconds);

// White noise from a fixed seed.
Signal noise(double seconds, std::uint32_t seed);

// Attack in seconds, then an exponential decay that falls by 60 dB in `decay` seconds.
void envelope(Signal& signal, double attack, double decay);
// Fades in and out over a few milliseconds so no sound starts or ends with a click.
void softEdges(Signal& signal, double seconds = 0.002);

// One-pole low-pass whose cutoff glides exponentially from `from` to `to` Hz.
void lowPass(Signal& signal, double from, double to);
// One-pole high-pass at a fixed cutoff.
void highPass(Signal& signal, double cutoff);

// Adds `other`, scaled, starting `at` seconds in; the signal grows to hold it.
void mixIn(Signal& signal, const Signal& other, double gain, double at = 0);
// Soft saturation for grit: tanh of the signal times `drive`.
void saturate(Signal& signal, double drive);

// Scales the signal so that its loudest 50 ms have the given RMS level, but
// never lets a peak go above `peakLimit`.
void normalise(Signal& signal, double rms, double peakLimit);

// The samples as 16-bit integers, rounded.
std::vector<std::int16_t> toPcm(const Signal& signal);
