#pragma once

namespace settings {

class SettingsGroup;

// The loudness of the game's sounds, in per cent of the clips' own level.
class Volume {
public:
    static constexpr int Max = 100;

    constexpr Volume() = default;
    // Clamped to 0-100.
    constexpr explicit Volume(int percent)
        : m_percent(percent < 0 ? 0 : percent > Max ? Max : percent)
    {
    }

    constexpr int percent() const { return m_percent; }
    // The factor on every sample: the clips' own level at 100.
    constexpr float gain() const { return static_cast<float>(m_percent) / Max; }
    constexpr bool operator==(const Volume&) const = default;

private:
    int m_percent = Max;
};

// [sound]
struct SoundSettings {
    static constexpr const char* Group = "sound";

    // volume=0-100
    Volume volume;
    // mute=true|false, as --mute
    bool mute = false;

    void read(const SettingsGroup& group);
};

} // namespace settings
