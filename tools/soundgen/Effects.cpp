#include "Effects.h"

#include <cmath>

namespace {

// Loudness targets: the loudest 50 ms of each effect, as RMS of full scale.
// Frequent sounds (shots, hits) sit lower than rare ones (a lost ship, the end
// of a level), and every peak stays 6 dB or more below full scale, so the
// mixer has headroom for two or three sounds at once before its limiter acts.
constexpr double Quiet = 0.07;
constexpr double Medium = 0.11;
constexpr double Loud = 0.16;
constexpr double PeakLimit = 0.5;

Signal finish(Signal signal, double rms)
{
    softEdges(signal);
    normalise(signal, rms, PeakLimit);
    return signal;
}

// A low-pass cutoff gliding from one frequency to another, in Hz.
struct Glide {
    double from, to;
};
// An envelope's attack and its 60 dB decay, in seconds.
struct Fade {
    double attack, decay;
};

// Filtered, then faded.
Signal shaped(Signal signal, Glide cutoff, Fade fade)
{
    lowPass(signal, cutoff.from, cutoff.to);
    envelope(signal, fade.attack, fade.decay);
    return signal;
}

// A short bright zap falling in pitch.
Signal laser()
{
    Signal tone = sweep(Wave::Square, 1900, 420, 0.12);
    Signal body = sweep(Wave::Sine, 950, 300, 0.12);
    mixIn(tone, body, 0.8);
    return finish(shaped(std::move(tone), { 7000, 1800 }, { 0.002, 0.11 }), Quiet);
}

// A deep launch: a thump and a hiss that swells and fades as it flies off.
Signal torpedo()
{
    Signal hiss = shaped(noise(0.45, 0x7A11u), { 400, 3000 }, { 0.06, 0.4 });
    Signal thump = sweep(Wave::Sine, 160, 55, 0.25);
    envelope(thump, 0.003, 0.22);
    mixIn(hiss, thump, 1.6);
    Signal whine = sweep(Wave::Triangle, 300, 900, 0.45);
    envelope(whine, 0.08, 0.4);
    mixIn(hiss, whine, 0.25);
    return finish(std::move(hiss), Medium);
}

// A metallic tick: a bright ping over a burst of high noise.
Signal enemyHit()
{
    Signal ping = sweep(Wave::Sine, 2600, 2200, 0.07);
    Signal overtone = sweep(Wave::Sine, 3900, 3400, 0.07);
    mixIn(ping, overtone, 0.4);
    Signal crack = noise(0.03, 0x417u);
    highPass(crack, 2500);
    mixIn(ping, crack, 0.7);
    envelope(ping, 0.001, 0.06);
    return finish(std::move(ping), Quiet);
}

// An explosion: noise whose brightness dies away, over a falling thump.
Signal enemyDestroyed()
{
    Signal blast = shaped(noise(0.65, 0xB0B0u), { 3500, 180 }, { 0.004, 0.6 });
    Signal thump = sweep(Wave::Sine, 110, 38, 0.4);
    envelope(thump, 0.004, 0.35);
    mixIn(blast, thump, 1.2);
    saturate(blast, 2.0);
    return finish(std::move(blast), Medium);
}

// The enemy's shot: lower and rounder than the ship's laser.
Signal enemyShot()
{
    Signal tone = sweep(Wave::Triangle, 820, 260, 0.13);
    Signal buzz = sweep(Wave::Square, 410, 130, 0.13);
    mixIn(tone, buzz, 0.3);
    return finish(shaped(std::move(tone), { 3000, 900 }, { 0.003, 0.12 }), Quiet);
}

// The ship takes a shot: a gritty low buzz with a crackle.
Signal shipHit()
{
    Signal buzz = sweep(Wave::Square, 180, 95, 0.24);
    lowPass(buzz, 2500, 600);
    Signal crackle = noise(0.24, 0x5EEDu);
    lowPass(crackle, 5000, 800);
    mixIn(buzz, crackle, 0.8);
    saturate(buzz, 2.5);
    envelope(buzz, 0.002, 0.22);
    return finish(std::move(buzz), Medium);
}

// The ship explodes: a long, deep blast with a falling wail inside it.
Signal shipLost()
{
    Signal blast = shaped(noise(1.3, 0xDEADu), { 2500, 90 }, { 0.005, 1.2 });
    mixIn(blast, shaped(noise(0.9, 0xFEEDu), { 1500, 120 }, { 0.01, 0.8 }), 0.8, 0.18);
    Signal thump = sweep(Wave::Sine, 90, 30, 0.7);
    envelope(thump, 0.005, 0.6);
    mixIn(blast, thump, 1.4);
    mixIn(blast, shaped(sweep(Wave::Saw, 520, 70, 1.1), { 2000, 300 }, { 0.02, 1.0 }), 0.3);
    saturate(blast, 1.8);
    return finish(std::move(blast), Loud);
}

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft bell-like note: a sine with a quieter octave and fifth above it.
Signal bell(double hz, double seconds)
{
    Signal note = sweep(Wave::Sine, hz, hz, seconds);
    mixIn(note, sweep(Wave::Sine, 2 * hz, 2 * hz, seconds), 0.3);
    mixIn(note, sweep(Wave::Triangle, 3 * hz, 3 * hz, seconds), 0.08);
    envelope(note, 0.005, seconds);
    return note;
}

// Notes rising: the level is done.
Signal levelDone()
{
    Signal tune;
    const int steps[] = { 3, 7, 10, 15 }; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        mixIn(tune, bell(noteHz(steps[i]), i == 3 ? 0.6 : 0.3), 1.0, 0.12 * i);
    return finish(std::move(tune), Medium);
}

// A longer rising run that ends on a held chord: every level is done.
Signal allLevelsDone()
{
    Signal tune;
    const int steps[] = { -2, 3, 7, 10, 15 }; // G4 C5 E5 G5 C6
    for (int i = 0; i < 5; ++i)
        mixIn(tune, bell(noteHz(steps[i]), 0.35), 1.0, 0.13 * i);
    for (int step : { 3, 7, 10, 15 })
        mixIn(tune, bell(noteHz(step), 1.1), 0.5, 0.7);
    return finish(std::move(tune), Medium);
}

// A soft, short click for the title's pictures.
Signal titleClick()
{
    Signal tick = sweep(Wave::Sine, 1400, 900, 0.06);
    Signal grain = noise(0.01, 0xC11Cu);
    lowPass(grain, 6000, 2000);
    mixIn(tick, grain, 0.5);
    envelope(tick, 0.001, 0.05);
    return finish(std::move(tick), Quiet);
}

} // namespace

std::vector<Effect> allEffects()
{
    return {
        { "laser.wav", laser() },
        { "torpedo.wav", torpedo() },
        { "enemy-hit.wav", enemyHit() },
        { "enemy-destroyed.wav", enemyDestroyed() },
        { "enemy-shot.wav", enemyShot() },
        { "ship-hit.wav", shipHit() },
        { "ship-lost.wav", shipLost() },
        { "level-done.wav", levelDone() },
        { "all-levels-done.wav", allLevelsDone() },
        { "title-click.wav", titleClick() },
    };
}
