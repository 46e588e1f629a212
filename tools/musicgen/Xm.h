#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A FastTracker 2 extended module (.xm), as much of it as the music uses:
// patterns of notes with an instrument, a volume and one effect each;
// instruments of one 16-bit sample with a volume envelope; an order of
// patterns with a restart position, so the song loops on its own.

namespace xm {

// Notes are numbered as the format does: 1 is C-0, 49 is C-4, 97 releases.
constexpr int NoNote = 0;
constexpr int KeyOff = 97;

struct Cell {
    std::uint8_t note = NoNote;
    std::uint8_t instrument = 0; // 1-based; 0 keeps the channel's
    std::uint8_t volume = 0;     // the volume column as stored: 0x10 + 0..64, or 0
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

struct Pattern {
    int rows = 64;
    int channels = 0;
    std::vector<Cell> cells; // rows * channels, row by row

    Pattern(int rows, int channels) : rows(rows), channels(channels), cells(rows * channels) { }
    Cell& at(int row, int channel) { return cells.at(row * channels + channel); }
    const Cell& at(int row, int channel) const { return cells.at(row * channels + channel); }
};

// A point of a volume envelope: a tick and a volume of 0..64.
struct EnvelopePoint {
    std::uint16_t tick;
    std::uint16_t volume;
};

struct Instrument {
    std::string name;
    std::vector<std::int16_t> sample;
    // A forward loop over [loopStart, loopStart + loopLength); no loop when the length is 0.
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;
    int volume = 64;        // 0..64
    int panning = 128;      // 0 left .. 255 right
    int relativeNote = 0;   // semitones the sample is transposed by
    int finetune = 0;       // -128..127, 1/128 of a semitone
    // The volume envelope, held at `sustain` until the note is released; then
    // it runs on while the volume fades out by `fadeout`/65536 each tick.
    std::vector<EnvelopePoint> envelope;
    int sustain = 0;
    int fadeout = 0;
    // A gentle vibrato the player adds by itself: depth in 1/16 semitone, rate in 1/256 of a cycle a tick.
    int vibratoDepth = 0;
    int vibratoRate = 0;
};

struct Module {
    std::string name;
    int channels = 0; // even, 2..32
    int speed = 6;    // ticks a row
    int bpm = 125;    // a tick lasts 2.5 / bpm seconds
    std::vector<Pattern> patterns;
    std::vector<int> order;
    int restart = 0; // where the order goes on after its end
    std::vector<Instrument> instruments;
};

// The module's bytes; throws std::invalid_argument on a module the format cannot hold.
std::string encode(const Module& module);

} // namespace xm
