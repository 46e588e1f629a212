#pragma once

#include "platform/sound/MusicSource.h"
#include "platform/sound/Volume.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// How many samples make one frame of the mixer's output: stereo frames are
// left, then right.
enum class Channels { Mono = 1, Stereo = 2 };

// Mixes up to MaxVoices clips into one stream of 16-bit frames, mono or stereo.
// - A clip started when every voice is busy takes the voice that started
//   earliest: the newest sound is always heard.
// - The sum passes a limiter: a sample that would go past Ceiling turns the
//   gain down at once, and the gain comes back over about 50 ms, so many
//   sounds together grow no louder than the ceiling and never clip.
// - Music, when given, plays under the clips into the same limiter, scaled
//   first by a volume of its own; a fade takes it down to nothing and then
//   lets it go. Paused, it keeps its place and adds nothing. In stereo it
//   keeps its two sides; in mono they are mixed down.
// - Clips are mono and play centred: the same on both sides.
// - In stereo the limiter turns both sides down together, as the louder one
//   needs, so the music keeps its place between them.
// - The volume scales what leaves the limiter, so a lower volume keeps the
//   balance of sounds played together, music too.
// Not thread-safe: the sound device starts and mixes on its audio thread alone;
// other threads hand it clips through a queue of its own.
class Mixer {
public:
    static constexpr int MaxVoices = 12;
    static constexpr int Ceiling = 29000;

    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    explicit Mixer(Channels channels = Channels::Mono) : m_channels(channels) { }
    Channels channels() const { return m_channels; }

    void setVolume(Volume volume) { m_volume = volume; }

    void start(Samples samples);
    // Fills `out` with whole frames; a sample left over at its end is silent.
    void mix(std::span<std::int16_t> out);

    // Replaces the music, if any, at once; null stops it.
    void playMusic(std::unique_ptr<MusicSource> music);
    void setMusicVolume(Volume volume) { m_musicVolume = volume; }
    void pauseMusic(bool paused) { m_musicPaused = paused; }
    // Takes the music down to silence over `frames` and then drops it.
    void fadeOutMusic(std::size_t frames);
    bool musicPlaying() const { return m_music && !m_musicPaused; }

    int voicesPlaying() const;
    // How many frames mix() has put out since the last voice ended: 0 while
    // any voice or the music plays, or one was started since. The sound
    // device closes after a while of silence.
    std::size_t silentFor() const { return m_silent; }
    // The samples each busy voice plays, oldest first.
    std::vector<const std::vector<std::int16_t>*> voices() const;

private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        std::uint64_t startOrder = 0;
    };

    Channels m_channels;
    std::array<Voice, MaxVoices> m_voices;
    std::uint64_t m_started = 0;
    std::size_t m_silent = 0;
    float m_gain = 1.0f;
    Volume m_volume;

    float nextMusicGain();

    std::unique_ptr<MusicSource> m_music;
    // The music's two sides for the period being mixed.
    std::vector<float> m_musicLeft;
    std::vector<float> m_musicRight;
    Volume m_musicVolume;
    bool m_musicPaused = false;
    // A fade runs from m_fadeFrom down to 0 over m_fadeLength frames.
    float m_fadeFrom = 1.0f;
    std::size_t m_fadeLength = 0;
    std::size_t m_fadeLeft = 0;
};

} // namespace platform
