/*
 * Turns a Piece into a tracker module. An Arranger first draws two melodies and an arpeggio shape
 * from the piece's seed, then fills two patterns for each section, bar by bar, with pad, bass,
 * arpeggio and drums, and lays the melody over both at the end. The piece's drive decides how
 * dense each part is. compose() stores each kind of section once and builds the playing order from
 * pattern numbers, so repeated sections cost no further patterns.
 */
#include "Composer.h"

#include "Harmony.h"
#include "Instruments.h"
#include "Melody.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Melody.cpp has its own RowsPerBar, and the rows of its notes are used here unchanged, so the two
// must agree.
constexpr int RowsPerBar = 16;
constexpr int BarsPerPattern = 4;
constexpr int Rows = RowsPerBar * BarsPerPattern;
constexpr int Speed = 6; // ticks a row: with four rows a beat, the module's BPM is the tempo
// About two minutes before the music starts again.
constexpr double LoopSeconds = 110;

// These are the pattern's columns and the indices into Panning. Pad1 to Pad3 must stay adjacent,
// because pad() adds the voice to Pad1, and Channels must stay last, as it is the count.
enum Channel { Bass, Pad1, Pad2, Pad3, Arp, Lead, Echo, Kick, Snare, Hat, Channels };
// Instruments count from 1 in a module, and these must follow the order of the list in
// instrumentsOf().
enum InstrumentNumber { PadSound = 1, BassSound, MelodySound, ArpSound, KickSound, SnareSound, HatSound };

// Where each channel sits between left (0) and right (255).
constexpr int Panning[Channels] = { 128, 64, 128, 192, 88, 150, 96, 128, 120, 168 };
// The XM effect that sets a note's panning from its parameter.
constexpr std::uint8_t SetPanning = 0x08;

// Each section is eight bars over the piece's chords. The intro plays once;
// the others loop.
enum class Section { Intro, Groove, Tune, SecondTune, Breakdown };
// compose() walks through this and wraps around. The first four entries cover each looping section
// once, which is why it asks for at least four.
constexpr Section LoopCycle[] = { Section::Groove, Section::Tune, Section::SecondTune, Section::Breakdown,
                                  Section::Tune, Section::SecondTune };

// Random numbers are drawn in the constructor alone, and section() resets the voicing, so a
// section comes out the same whatever was built before it. The piece is held by reference and must
// outlive the arranger.
class Arranger {
public:
    explicit Arranger(const Piece& piece)
        : piece_(piece), harmony_(piece), random_(piece.seed), drive_(piece.drive),
          trim_(std::pow(10.0, piece.trimDb / 20))
    {
        // The melody starts at the tonic or an octave above, whichever keeps it
        // between about E4 and C7.
        const int lowest = harmony_.tonic() + 12 <= 71 ? 7 : 0;
        // A tonic of 59 starts at step 7, which is 71, while 60 starts at step 0. Both melodies
        // and the shape draw on one generator in turn, so changing the order of the calls changes
        // the music of a given seed.
        melodies_[0] = melody(harmony_, piece.chords, drive_, lowest, random_);
        melodies_[1] = melody(harmony_, piece.chords, drive_, lowest, random_);
        arpShape_ = random_.below(4);
    }

    // The section's two patterns.
    std::array<xm::Pattern, 2> section(Section kind)
    {
        std::array<xm::Pattern, 2> patterns = { xm::Pattern(Rows, Channels), xm::Pattern(Rows, Channels) };
        voicing_ = startingVoicing();
        // Needs a chord for each of the eight bars. Bar 5, for instance, goes to the second
        // pattern from row 16.
        for (int bar = 0; bar < 2 * BarsPerPattern; ++bar) {
            xm::Pattern& pattern = patterns[bar / BarsPerPattern];
            const int top = (bar % BarsPerPattern) * RowsPerBar;
            pad(pattern, top, bar);
            bass(pattern, top, bar, kind);
            if (kind != Section::Intro || drive_ >= 0.5)
                arpeggio(pattern, top, bar, kind);
            drums(pattern, top, bar, kind);
        }
        // Comes after the bars because the melody and its echo run across both patterns.
        if (kind == Section::Tune || kind == Section::SecondTune || kind == Section::Breakdown)
            tune(patterns, melodies_[kind == Section::SecondTune ? 1 : 0], kind == Section::Breakdown);
        return patterns;
    }

private:
    // A note (a MIDI number) struck on the channel, at its place between left and right.
    void put(xm::Pattern& pattern, int row, Channel channel, int midi, int instrument, int volume) const
    {
        xm::Cell& cell = pattern.at(row, channel);
        cell.note = static_cast<std::uint8_t>(moduleNote(midi));
        cell.instrument = static_cast<std::uint8_t>(instrument);
        // In the volume column 0x10 to 0x50 mean volumes 0 to 64, so the clamp keeps a trimmed
        // level from turning into another command. Volume 30 at half trim gives 15, stored as
        // 0x1F.
        cell.volume = static_cast<std::uint8_t>(0x10 + std::clamp(static_cast<int>(std::lround(volume * trim_)), 0, 64));
        cell.effect = SetPanning;
        cell.parameter = static_cast<std::uint8_t>(Panning[channel]);
    }

    // The channel's note let go: it fades out as its instrument says.
    static void release(xm::Pattern& pattern, int row, Channel channel)
    {
        pattern.at(row, channel).note = xm::KeyOff;
    }

    // A close triad around the tonic; later chords move to the nearest inversion.
    std::array<int, 3> startingVoicing() const { return harmony_.triad(0); }

    // Tries three inversions in two octaves and takes the one whose voices move the fewest
    // semitones in total from the last chord; on a tie the first one found stays.
    void pad(xm::Pattern& pattern, int top, int bar)
    {
        const std::array<int, 3> tones = harmony_.triad(piece_.chords[bar]);
        std::array<int, 3> best {};
        int bestMove = 1 << 30;
        for (int inversion = 0; inversion < 3; ++inversion)
            for (int shift : { -12, 0 }) {
                std::array<int, 3> chord {};
                // Tones that wrap around go up an octave. From C major at 60 64 67 to F major at
                // 65 69 72, inversion 2 shifted down gives 60 65 69, a move of 3.
                for (int voice = 0; voice < 3; ++voice)
                    chord[voice] = tones[(voice + inversion) % 3] + (voice + inversion >= 3 ? 12 : 0) + shift;
                int move = 0;
                for (int voice = 0; voice < 3; ++voice)
                    move += std::abs(chord[voice] - voicing_[voice]);
                if (move < bestMove) {
                    bestMove = move;
                    best = chord;
                }
            }
        const int level = 18 + static_cast<int>(6 * drive_);
        // A voice that keeps its pitch is not struck again and sounds on from the bar before. Bar
        // 0 strikes all three, as nothing in the section sounds yet.
        for (int voice = 0; voice < 3; ++voice)
            if (bar == 0 || best[voice] != voicing_[voice])
                put(pattern, top, static_cast<Channel>(Pad1 + voice), best[voice], PadSound, level);
        voicing_ = best;
    }

    void bass(xm::Pattern& pattern, int top, int bar, Section kind)
    {
        // Two octaves below the chord's root. Roots more than a fifth above the tonic drop one
        // octave further: with tonic 60, G gives 43 and stays, while A gives 45 and becomes 33.
        int root = harmony_.pitch(piece_.chords[bar]) - 24;
        if (root > harmony_.tonic() - 17)
            root -= 12;
        const int level = 40;
        if (kind == Section::Intro || kind == Section::Breakdown || drive_ < 0.3) {
            put(pattern, top, Bass, root, BassSound, level);
            if (drive_ >= 0.2 && kind != Section::Intro)
                put(pattern, top + 10, Bass, root + 7, BassSound, level - 8);
            return;
        }
        if (drive_ < 0.65) {
            const int rows[] = { 0, 6, 8, 12 };
            const int intervals[] = { 0, 0, 7, 12 };
            for (int i = 0; i < 4; ++i)
                put(pattern, top + rows[i], Bass, root + intervals[i], BassSound, i == 0 ? level : level - 6);
            return;
        }
        // Driving: short eighths, root and octave.
        for (int row = 0; row < RowsPerBar; row += 2) {
            put(pattern, top + row, Bass, root + (row % 4 == 2 ? 12 : 0), BassSound, row % 8 == 0 ? level : level - 8);
            // The bass sample loops, so without this release each note would hold until the next
            // one.
            release(pattern, top + row + 1, Bass);
        }
    }

    void arpeggio(xm::Pattern& pattern, int top, int bar, Section kind)
    {
        static constexpr int Shapes[4][4] = { { 0, 1, 2, 3 }, { 0, 2, 1, 3 }, { 3, 2, 1, 0 }, { 0, 1, 2, 1 } };
        const std::array<int, 3> triad = harmony_.triad(piece_.chords[bar]);
        // The triad an octave up, with its root doubled on top, so that Shapes can index four
        // tones.
        const int tones[4] = { triad[0] + 12, triad[1] + 12, triad[2] + 12, triad[0] + 24 };
        const int every = drive_ < 0.3 ? 4 : drive_ < 0.75 ? 2 : 1;
        const int shape = (arpShape_ + (kind == Section::SecondTune ? 1 : 0)) % 4;
        const int level = (piece_.arpeggio == Arpeggio::Bell ? 20 : 24) - (kind == Section::Intro ? 6 : 0);
        for (int row = 0, i = 0; row < RowsPerBar; row += every, ++i)
            put(pattern, top + row, Arp, tones[Shapes[shape][i % 4]], ArpSound,
                row % 4 == 0 ? level : level - 6);
    }

    // Note 60 plays each drum sample at its own pitch.
    void drums(xm::Pattern& pattern, int top, int bar, Section kind)
    {
        const bool calm = drive_ < 0.25;
        const bool quiet = kind == Section::Intro || kind == Section::Breakdown;
        const bool lastBar = bar == 2 * BarsPerPattern - 1;
        const int kickLevel = 30 + static_cast<int>(20 * drive_);
        const int snareLevel = 24 + static_cast<int>(16 * drive_);
        const int hatLevel = 12 + static_cast<int>(8 * drive_);
        if (!quiet && !(calm && kind == Section::Groove)) {
            if (calm)
                put(pattern, top, Kick, 60, KickSound, kickLevel - 8);
            else if (drive_ < 0.75) {
                for (int row : { 0, 8 })
                    put(pattern, top + row, Kick, 60, KickSound, kickLevel);
                if (drive_ >= 0.5)
                    put(pattern, top + 10, Kick, 60, KickSound, kickLevel - 10);
            } else {
                for (int row = 0; row < RowsPerBar; row += 4)
                    put(pattern, top + row, Kick, 60, KickSound, kickLevel);
            }
            if (drive_ >= 0.3) {
                for (int row : { 4, 12 })
                    put(pattern, top + row, Snare, 60, SnareSound, snareLevel);
                // A fill that swells into the next section: rows 13, 14 and 15 play 12, 8 and 4
                // below the snare's level.
                if (lastBar && drive_ >= 0.6)
                    for (int row = 13; row < RowsPerBar; ++row)
                        put(pattern, top + row, Snare, 60, SnareSound, snareLevel - 4 * (RowsPerBar - row));
                else if (drive_ >= 0.8)
                    put(pattern, top + 14, Snare, 60, SnareSound, snareLevel / 2);
            }
        }
        if (kind == Section::Intro && drive_ < 0.5)
            return;
        const int every = calm || quiet ? 4 : drive_ < 0.6 ? 2 : 1;
        // Steps of one or two rows accent the offbeats. Steps of four never meet row % 4 == 2, so
        // those hats all stay at the softer level.
        for (int row = 0; row < RowsPerBar; row += every)
            put(pattern, top + row, Hat, 60, HatSound, row % 4 == 2 ? hatLevel : hatLevel - 5);
    }

    // The melody, and its echo three rows later and softer on the other side.
    void tune(std::array<xm::Pattern, 2>& patterns, const std::vector<MelodyNote>& notes, bool sparse)
    {
        const bool bell = piece_.melody == Melodic::Bell;
        const int level = bell ? 36 : 30;
        // A breakdown plays only the melody's first half, and releases it.
        std::vector<MelodyNote> played;
        for (const MelodyNote& note : notes)
            if (!sparse || note.row < 4 * RowsPerBar - 4)
                played.push_back(note);
        // Row 60, so that the echo's release three rows later still falls in the first pattern.
        if (sparse)
            played.push_back({ 4 * RowsPerBar - 4, Rest });
        for (const MelodyNote& note : played) {
            // A bell rings out by itself; releasing it would cut it short.
            if (note.pitch == Rest && bell)
                continue;
            struct Voice {
                Channel channel;
                int delay, volume;
            };
            for (Voice voice : { Voice { Lead, 0, level }, Voice { Echo, 3, level * 2 / 5 } }) {
                // An echo may cross into the second pattern: a note on row 62 echoes on 65, which
                // is row 1 there. Beyond row 127 it is dropped.
                const int row = note.row + voice.delay;
                if (row >= 2 * Rows)
                    continue;
                if (note.pitch == Rest)
                    release(patterns[row / Rows], row % Rows, voice.channel);
                else
                    put(patterns[row / Rows], row % Rows, voice.channel, note.pitch, MelodySound, voice.volume);
            }
        }
    }

    const Piece& piece_;
    Harmony harmony_;
    Random random_;
    double drive_;
    double trim_;
    // The first serves Tune and Breakdown, the second SecondTune.
    std::vector<MelodyNote> melodies_[2];
    int arpShape_ = 0;
    // The pad's last chord, from which pad() measures the next move.
    std::array<int, 3> voicing_ {};
};

std::vector<xm::Instrument> instrumentsOf(const Piece& piece)
{
    using namespace instruments;
    // Listed in the order of InstrumentNumber. The pad's attack shortens from 0.4 seconds at drive
    // 0 to 0.1 at drive 1.
    return {
        pad(piece.padWave, piece.padCutoff, 0.4 - 0.3 * piece.drive, piece.bpm),
        bass(piece.bassWave, piece.bassCutoff, piece.bpm),
        piece.melody == Melodic::Bell ? bell(1.2) : lead(piece.leadWave, 2500, piece.bpm),
        piece.arpeggio == Arpeggio::Bell ? bell(0.8) : pluck(Wave::Saw, 3500, 0.5),
        kick(),
        snare(),
        hat(),
    };
}

} // namespace

xm::Module compose(const Piece& piece)
{
    xm::Module module;
    module.name = piece.name;
    module.channels = Channels;
    module.speed = Speed;
    module.bpm = piece.bpm;
    module.instruments = instrumentsOf(piece);

    Arranger arranger(piece);
    const Section kinds[] = { Section::Intro, Section::Groove, Section::Tune, Section::SecondTune, Section::Breakdown };
    for (Section kind : kinds)
        for (xm::Pattern& pattern : arranger.section(kind))
            module.patterns.push_back(std::move(pattern));
    // The number of a section's first pattern, as each kind takes two in a row: Tune, third in
    // kinds, starts at 4. The kind must be in kinds.
    const auto first = [&](Section kind) { return 2 * static_cast<int>(std::find(std::begin(kinds), std::end(kinds), kind) - kinds); };

    // A tick lasts 2.5 / bpm seconds. At 120 BPM a section takes 128 * 6 * 2.5 / 120 = 16 seconds,
    // and 110 / 16 rounds to 7 sections.
    const double sectionSeconds = 2.0 * Rows * Speed * 2.5 / piece.bpm;
    const int sections = std::max(4, static_cast<int>(std::lround(LoopSeconds / sectionSeconds)));
    module.order = { first(Section::Intro), first(Section::Intro) + 1 };
    // Skips the intro's two entries at the start of the order.
    module.restart = 2;
    for (int i = 0; i < sections; ++i) {
        const int pattern = first(LoopCycle[i % std::size(LoopCycle)]);
        module.order.push_back(pattern);
        module.order.push_back(pattern + 1);
    }
    return module;
}
