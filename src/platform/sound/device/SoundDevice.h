#pragma once

#include "platform/sound/MusicSource.h"
#include "platform/sound/Sound.h"
#include "platform/sound/Volume.h"
#include "platform/sound/device/AudioOutput.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// The computer's sound output, fed by a Mixer from the output's own thread.
// The output is opened and closed on a thread of its own, so a slow, missing
// or busy device never holds up the program, and play() only hands the clip
// over. The output is closed after a while of silence, when it would cost a
// wake-up every few milliseconds for nothing, and opened again by the next
// clip. If it cannot be opened at the start the program stays silent; if it
// cannot be opened again later, clips are dropped for a few seconds before it
// is tried again. The first failure is told in one line on standard error,
// starting with `program`. A sound server that takes the connection but does
// not answer counts as a failed open after a few seconds.
//
// Music plays under the clips through the same mixer. Its commands, like
// play(), are only handed over: they reach the mixer at its next period, in
// the order given. With no device they do nothing.
class SoundDevice {
public:
    explicit SoundDevice(std::string program, Volume volume = Volume());
    // Plays through an output from `makeOutput`, made on the device's thread
    // the first time it opens, in place of the sound server or SDL's drivers.
    using OutputMaker = std::function<std::unique_ptr<AudioOutput>()>;
    SoundDevice(std::string program, OutputMaker makeOutput, Volume volume = Volume());
    // Lets the sounds still playing finish (a fraction of a second at most).
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void play(const SoundClip& clip);

    // Replaces the music at once; null stops it. The device opens for music and
    // stays open while it plays; once it stops or has faded, it closes after its
    // silence as it does after clips.
    void playMusic(std::unique_ptr<MusicSource> music);
    // Paused music keeps its place and, like silence, lets the device close.
    void pauseMusic(bool paused);
    // Takes the music down to nothing over `length`, then stops it.
    void fadeOutMusic(std::chrono::milliseconds length);
    void setMusicVolume(Volume volume);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace platform
