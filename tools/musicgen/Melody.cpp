#include "Melody.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int RowsPerBar = 16;
constexpr int Range = 10; // steps from the lowest note to the highest

// A two-bar rhythm as note lengths in rows; calm pieces hold longer notes.
std::vector<int> rhythm(double drive, Random& random)
{
    const std::vector<int> calm = { 4, 8, 8, 12, 16 };
    const std::vector<int> steady = { 2, 4, 4, 6, 8 };
    const std::vector<int> driving = { 2, 2, 4, 4, 6 };
    const std::vector<int>& lengths = drive < 0.35 ? calm : drive < 0.7 ? steady : driving;
    std::vector<int> result;
    int total = 0;
    while (total < 2 * RowsPerBar) {
        const int length = std::min(lengths[random.below(static_cast<int>(lengths.size()))], 2 * RowsPerBar - total);
        result.push_back(length);
        total += length;
    }
    return result;
}

// The chord tone nearest `from`, now and then the next nearest.
int nearestChordTone(int from, int degree, int lowest, Random& random)
{
    std::vector<int> tones;
    for (int step = lowest; step <= lowest + Range; ++step)
        if (Harmony::inChord(step, degree))
            tones.push_back(step);
    std::stable_sort(tones.begin(), tones.end(),
                     [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
    return tones[tones.size() > 1 && random.chance(0.25) ? 1 : 0];
}

} // namespace

std::vector<MelodyNote> melody(const Harmony& harmony, const std::vector<int>& chords, double drive,
                               int lowestStep, Random& random)
{
    const std::vector<int> motif = rhythm(drive, random);
    const double restChance = drive < 0.35 ? 0.25 : 0.15;
    std::vector<MelodyNote> notes;
    int step = lowestStep + 4;
    const int bars = static_cast<int>(chords.size());
    for (int phrase = 0; phrase < bars / 2; ++phrase) {
        const int start = phrase * 2 * RowsPerBar;
        const bool last = phrase == bars / 2 - 1;
        int row = start;
        for (std::size_t i = 0; i < motif.size(); ++i) {
            // The last phrase keeps its first bar's rhythm, then holds one long note.
            if (last && row >= start + RowsPerBar) {
                step = nearestChordTone(step, chords[start / RowsPerBar + 1], lowestStep, random);
                notes.push_back({ start + RowsPerBar, harmony.pitch(step) });
                // Released early enough that an echo three rows behind ends in the section too.
                notes.push_back({ start + 2 * RowsPerBar - 4, Rest });
                break;
            }
            const int degree = chords[row / RowsPerBar];
            if (i > 0 && random.chance(restChance)) {
                notes.push_back({ row, Rest });
            } else {
                if (row % 8 == 0)
                    step = nearestChordTone(step, degree, lowestStep, random);
                else
                    step = std::clamp(step + (random.chance(0.5) ? 1 : -1) * (1 + random.below(2)), lowestStep,
                                      lowestStep + Range);
                notes.push_back({ row, harmony.pitch(step) });
            }
            row += motif[i];
        }
    }
    return notes;
}
