#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A short mono sound of 16-bit samples at SoundClip::SampleRate. The samples
// are shared, so every voice playing the clip reads the same memory and a
// clip can be copied freely.
class SoundClip {
public:
    static constexpr int SampleRate = 44100;

    SoundClip(std::string name, std::vector<std::int16_t> samples);

    // What the clip is called; the headless backend records plays by it.
    const std::string& name() const { return m_name; }
    std::span<const std::int16_t> samples() const { return *m_samples; }
    const std::shared_ptr<const std::vector<std::int16_t>>& shared() const { return m_samples; }

private:
    std::string m_name;
    std::shared_ptr<const std::vector<std::int16_t>> m_samples;
};

// Reads a RIFF WAVE file of 16-bit mono PCM at SoundClip::SampleRate, the only
// kind the programs carry; throws Error for anything else.
SoundClip decodeWav(std::span<const std::uint8_t> bytes, std::string name);

// Starts the clip at once on the application's backend; returns without
// waiting for it. Where there is no sound, nothing is heard.
void playSound(const SoundClip& clip);

} // namespace platform
