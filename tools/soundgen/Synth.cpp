/*
 * Generates tones and noise as vectors of doubles and reshapes them in place. A sound starts from
 * an oscillator or noise, passes through filters, envelopes and mixing, is scaled to a target
 * loudness and is at last turned into 16-bit integers. No state outlives a call, so the same calls
 * give the same samples. Values may leave -1..1 while sounds are being mixed; the final scaling
 * and the clamp in the conversion bring them back.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * SampleRate)); }

namespace {

// Equal steps of `t` multiply by equal ratios: halfway from 100 to 400 is 200, not 250. Both ends
// must be above zero.
double glide(double from, double to, double t) { return from * std::pow(to / from, t); }

double waveAt(Wave wave, double phase)
{
    // Phase is counted in whole cycles, not radians, and only its fraction matters.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * cycle);
    case Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2 * cycle - 1;
    case Wave::Triangle:
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    }
    // Not reached for the four waves above; it gives the function a value on every path.
    return 0;
}

} // namespace

Signal sweep(Wave wave, double from, double to, double seconds)
{
    Signal signal(samplesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = waveAt(wave, phase);
        // The phase is summed step by step because the frequency changes; computing it as
        // frequency times time would bend the pitch wrongly. At 441 Hz each sample adds 0.01 of a
        // cycle.
        phase += glide(from, to, static_cast<double>(i) / signal.size()) / SampleRate;
    }
    return signal;
}

Signal noise(double seconds, std::uint32_t seed)
{
    Signal signal(samplesFor(seconds));
    // Xorshift never leaves 0, so a zero seed would give a constant signal.
    std::uint32_t state = seed ? seed : 1;
    for (double& sample : signal) {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        sample = static_cast<double>(state) / 2147483648.0 - 1.0;
    }
    return signal;
}

void envelope(Signal& signal, double attack, double decay)
{
    // At least one sample, which avoids a division by zero. The first sample is always scaled to
    // 0.
    const int attackSamples = std::max(1, samplesFor(attack));
    // e^-6.9 is 60 dB down.
    const double fall = std::exp(-6.9 / (decay * SampleRate));
    // The decay starts only after the attack, so the signal is 60 dB down at `attack` + `decay`
    // seconds.
    double level = 1;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (static_cast<int>(i) < attackSamples)
            signal[i] *= static_cast<double>(i) / attackSamples;
        else {
            signal[i] *= level;
            level *= fall;
        }
    }
}

void softEdges(Signal& signal, double seconds)
{
    // The default 2 ms are 88 samples. The cap at half the length keeps the two fades from
    // overlapping, and a signal of fewer than two samples is left alone.
    const std::size_t edge = std::min<std::size_t>(samplesFor(seconds), signal.size() / 2);
    for (std::size_t i = 0; i < edge; ++i) {
        const double gain = static_cast<double>(i) / edge;
        signal[i] *= gain;
        signal[signal.size() - 1 - i] *= gain;
    }
}

void lowPass(Signal& signal, double from, double to)
{
    double state = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double cutoff = glide(from, to, static_cast<double>(i) / signal.size());
        // The share of the distance to the input covered in one sample, between 0 and 1: about
        // 0.63 at 7000 Hz. It is worked out anew each time because the cutoff moves.
        const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / SampleRate);
        state += a * (signal[i] - state);
        signal[i] = state;
    }
}

void highPass(Signal& signal, double cutoff)
{
    const double a = std::exp(-2 * std::numbers::pi * cutoff / SampleRate);
    double low = 0;
    for (double& sample : signal) {
        // Tracks the low part and then subtracts it; the update must read the sample before it is
        // changed.
        low = (1 - a) * sample + a * low;
        sample -= low;
    }
}

void mixIn(Signal& signal, const Signal& other, double gain, double at)
{
    const std::size_t start = samplesFor(at);
    // Growing first lets a tune be built from an empty signal, with gaps left silent.
    if (signal.size() < start + other.size())
        signal.resize(start + other.size(), 0.0);
    for (std::size_t i = 0; i < other.size(); ++i)
        signal[start + i] += gain * other[i];
}

void saturate(Signal& signal, double drive)
{
    for (double& sample : signal)
        sample = std::tanh(sample * drive);
}

void normalise(Signal& signal, double rms, double peakLimit)
{
    // 2205 samples, or the whole signal if it is shorter.
    const std::size_t window = std::min<std::size_t>(samplesFor(0.05), signal.size());
    double loudest = 0;
    double sum = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // A running sum of squares: the newest sample enters, the one leaving the window is taken
        // off, and only full windows are compared. Rounding can push the sum just below zero,
        // hence the clamp before the root.
        sum += signal[i] * signal[i];
        if (i >= window)
            sum -= signal[i - window] * signal[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / window));
    }
    double peak = 0;
    for (double sample : signal)
        peak = std::max(peak, std::abs(sample));
    // Silence, or an empty signal, stays as it is instead of dividing by zero.
    if (loudest <= 0 || peak <= 0)
        return;
    // The smaller gain wins. With a loudest window of 0.2, a peak of 0.9 and targets of 0.16 and
    // 0.5, the gains are 0.8 and 0.56, so the peak decides and the sound ends up quieter than
    // asked.
    const double gain = std::min(rms / loudest, peakLimit / peak);
    for (double& sample : signal)
        sample *= gain;
}

std::vector<std::int16_t> toPcm(const Signal& signal)
{
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    // Clamping comes before the cast, so a peak outside -1..1 flattens instead of wrapping; -1
    // becomes -32767.
    for (double sample : signal)
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)));
    return pcm;
}
