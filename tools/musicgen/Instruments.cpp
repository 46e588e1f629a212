#include "Instruments.h"

#include <cmath>
#include <initializer_list>

namespace instruments {

namespace {

constexpr double MiddleC = 261.6255653;
// A module plays C-4 at this rate with the sample untransposed.
constexpr double FormatMiddleRate = 8363;

// Transposes and fine-tunes the sample so that C-4 plays a tone of `hz`
// (the sample's own pitch at SampleRate) as middle C.
void tune(xm::Instrument& instrument, double hz)
{
    const double rate = SampleRate * MiddleC / hz;
    const double semitones = 12 * std::log2(rate / FormatMiddleRate);
    int whole = static_cast<int>(std::floor(semitones));
    int fine = static_cast<int>(std::lround((semitones - whole) * 128));
    if (fine >= 128) {
        ++whole;
        fine -= 128;
    }
    instrument.relativeNote = whole;
    instrument.finetune = fine;
}

// Scales a sample so its peak is just under full scale; the module's
// volumes set how loud it plays.
std::vector<std::int16_t> toSample(Signal signal)
{
    normalise(signal, 1e9, 0.95);
    return toPcm(signal);
}

// A periodic tone: the voices' cycle counts over `length` samples are whole,
// so the last `length` samples, filtered in their steady state, loop
// without a seam. Returns the loop and the pitch of cycles[0].
struct Loop {
    Signal signal;
    double hz;
};

Loop periodic(Wave wave, std::initializer_list<int> cycles, int length, double cutoff)
{
    const double seconds = 3.0 * length / SampleRate;
    Signal sum(3 * length, 0.0);
    for (int count : cycles) {
        const double hz = static_cast<double>(count) * SampleRate / length;
        Signal voice = sweep(wave, hz, hz, seconds);
        voice.resize(sum.size(), 0.0);
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += voice[i];
    }
    lowPass(sum, cutoff, cutoff);
    lowPass(sum, cutoff, cutoff);
    return { Signal(sum.end() - length, sum.end()),
             static_cast<double>(*cycles.begin()) * SampleRate / length };
}

xm::Instrument looped(const char* name, Loop loop)
{
    xm::Instrument instrument;
    instrument.name = name;
    instrument.sample = toSample(std::move(loop.signal));
    instrument.loopStart = 0;
    instrument.loopLength = static_cast<std::uint32_t>(instrument.sample.size());
    tune(instrument, loop.hz);
    return instrument;
}

// Envelope ticks for a span in seconds, at the module's tempo.
std::uint16_t ticks(double seconds, int bpm)
{
    return static_cast<std::uint16_t>(std::max(1L, std::lround(seconds * bpm / 2.5)));
}

// Rises over `attack`, holds, and on release falls to silence over about `release`.
void holdAndRelease(xm::Instrument& instrument, double attack, double release, int bpm)
{
    instrument.envelope = { { 0, 0 }, { ticks(attack, bpm), 64 } };
    instrument.sustain = 1;
    instrument.fadeout = static_cast<int>(std::min(4095.0, 65536.0 / ticks(release, bpm)));
}

xm::Instrument oneShot(const char* name, Signal signal, double hz)
{
    softEdges(signal, 0.001);
    xm::Instrument instrument;
    instrument.name = name;
    instrument.sample = toSample(std::move(signal));
    tune(instrument, hz);
    return instrument;
}

} // namespace

xm::Instrument pad(Wave wave, double cutoff, double attackSeconds, int bpm)
{
    // Half a second holding 131, 132 and 130 cycles: voices 2 Hz apart, a slow chorus.
    xm::Instrument instrument = looped("pad", periodic(wave, { 131, 132, 130 }, SampleRate / 2, cutoff));
    holdAndRelease(instrument, attackSeconds, 0.6, bpm);
    return instrument;
}

xm::Instrument bass(Wave wave, double cutoff, int bpm)
{
    // 8 cycles in 2700 samples: about 130.7 Hz, an octave under middle C.
    xm::Instrument instrument = looped("bass", periodic(wave, { 8 }, 2700, cutoff));
    holdAndRelease(instrument, 0.005, 0.08, bpm);
    return instrument;
}

xm::Instrument lead(Wave wave, double cutoff, int bpm)
{
    // 16 cycles in 2700 samples: about 261.3 Hz.
    xm::Instrument instrument = looped("lead", periodic(wave, { 16 }, 2700, cutoff));
    holdAndRelease(instrument, 0.02, 0.15, bpm);
    instrument.vibratoDepth = 3;
    instrument.vibratoRate = 24;
    return instrument;
}

xm::Instrument pluck(Wave wave, double cutoff, double decaySeconds)
{
    Signal note = sweep(wave, MiddleC, MiddleC, decaySeconds);
    lowPass(note, cutoff, cutoff / 4);
    envelope(note, 0.002, decaySeconds);
    return oneShot("pluck", std::move(note), MiddleC);
}

xm::Instrument bell(double decaySeconds)
{
    Signal note = sweep(Wave::Sine, MiddleC, MiddleC, decaySeconds);
    mixIn(note, sweep(Wave::Sine, 2 * MiddleC, 2 * MiddleC, decaySeconds), 0.3);
    mixIn(note, sweep(Wave::Triangle, 3 * MiddleC, 3 * MiddleC, decaySeconds), 0.08);
    envelope(note, 0.004, decaySeconds);
    return oneShot("bell", std::move(note), MiddleC);
}

// Drums play at C-4 with the sample untransposed.
xm::Instrument kick()
{
    Signal body = sweep(Wave::Sine, 150, 42, 0.32);
    envelope(body, 0.002, 0.3);
    Signal click = noise(0.01, 0x6B1Cu);
    lowPass(click, 3000, 1000);
    mixIn(body, click, 0.3);
    return oneShot("kick", std::move(body), MiddleC);
}

xm::Instrument snare()
{
    Signal rattle = noise(0.2, 0x5A4Eu);
    lowPass(rattle, 7000, 3000);
    highPass(rattle, 400);
    envelope(rattle, 0.001, 0.18);
    Signal tone = sweep(Wave::Triangle, 220, 160, 0.08);
    envelope(tone, 0.001, 0.08);
    mixIn(rattle, tone, 0.8);
    return oneShot("snare", std::move(rattle), MiddleC);
}

xm::Instrument hat()
{
    Signal tick = noise(0.06, 0x4A7u);
    highPass(tick, 6000);
    envelope(tick, 0.001, 0.05);
    return oneShot("hat", std::move(tick), MiddleC);
}

} // namespace instruments
