// Music through the sound device, on an output the test drives by hand: the
// test asks for the samples as the sound system would, so what each period
// holds, and when the device opens and closes, is exact.

#include "Eventually.h"

#include "platform/sound/MusicSource.h"
#include "platform/sound/device/AudioOutput.h"
#include "platform/sound/device/SoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using platform::AudioOutput;
using platform::MusicSource;
using platform::SoundDevice;
using platform::Volume;

namespace {

using namespace std::chrono_literals;

// Two seconds of silence close the device. In frames, of two samples each.
constexpr std::size_t Idle = 2 * 44100;
// A hundredth of a second at 44100 frames a second.
constexpr std::size_t Period = 441;
constexpr std::size_t Channels = AudioOutput::ChannelCount;

// The sound system's side of the output.
struct System {
    // Guards fill, which the device's thread sets while the test's thread calls it.
    std::mutex mutex;
    AudioOutput::Fill fill;
    std::atomic<int> opens = 0;
    std::atomic<int> attempts = 0;
    std::atomic<int> closes = 0;
    // Not atomic, so it has to be set before a device is made that could read it.
    bool fails = false;

    bool open()
    {
        // A stored fill function is what marks the output as open.
        std::lock_guard guard(mutex);
        return static_cast<bool>(fill);
    }

    // The next `frames` the output plays, or none while it is closed.
    std::vector<std::int16_t> pull(std::size_t frames)
    {
        const std::size_t samples = frames * Channels;
        std::vector<std::int16_t> out;
        std::lock_guard guard(mutex);
        // A closed output has no fill function, so the result may be empty; callers that need
        // samples check for that.
        while (fill && out.size() < samples) {
            // The last period is cut to what is still wanted: 1000 frames come as two of 441 and
            // one of 118.
            std::vector<std::int16_t> period(std::min(Period * Channels, samples - out.size()));
            // Called with the mutex held, so a device that has called lock() keeps the test from
            // filling until it unlocks.
            fill(period);
            out.insert(out.end(), period.begin(), period.end());
        }
        return out;
    }
};

// Forwards the device's calls to a System shared with the test, which can thus still read the
// counts after the device has freed its output.
class HandOutput final : public AudioOutput {
public:
    explicit HandOutput(std::shared_ptr<System> system) : m_system(std::move(system)) { }

    bool open(Fill fill, Lost, std::stop_token) override
    {
        // Counted before the failure check, so a test can wait for an attempt that does not
        // succeed.
        ++m_system->attempts;
        if (m_system->fails)
            return false;
        std::lock_guard guard(m_system->mutex);
        m_system->fill = std::move(fill);
        ++m_system->opens;
        return true;
    }
    // Takes the same mutex as pull(), and holds it until unlock().
    void lock() override { m_system->mutex.lock(); }
    void unlock() override { m_system->mutex.unlock(); }
    void stop() override { m_system->fill = nullptr; }
    void close() override { ++m_system->closes; }
    const std::string& error() const override { return m_error; }

private:
    std::shared_ptr<System> m_system;
    std::string m_error = "no device here";
};

// Music that counts up from `first` by one step a sample, so where it goes
// on after a pause can be told.
class Ramp final : public MusicSource {
public:
    explicit Ramp(std::shared_ptr<std::atomic<bool>> freed = nullptr, int first = 1000)
        : m_freed(std::move(freed)), m_next(first)
    {
    }
    ~Ramp() override
    {
        // Lets a test see when the piece is freed; the flag is shared because it is read after the
        // piece is gone.
        if (m_freed)
            *m_freed = true;
    }
    void render(std::span<float> left, std::span<float> right) override
    {
        // Values run from 1000 to 8999 and then wrap, so no sample is ever zero and silence cannot
        // be mistaken for music. A first of 1000 starts at 2000, one of 5000 at 6000. Both sides
        // get the same value, and the count moves once per frame.
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = static_cast<float>(m_next++ % 8000 + 1000) / 32767.0f;
    }

private:
    std::shared_ptr<std::atomic<bool>> m_freed;
    int m_next;
};

// Also true for no samples at all, so it accepts a pull from a device that has already closed.
bool allSilent(const std::vector<std::int16_t>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

// An empty result is refused, since a closed device would otherwise count as playing.
bool noneSilent(const std::vector<std::int16_t>& samples)
{
    return !samples.empty() && std::none_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

class SoundDeviceMusicTest : public testing::Test {
protected:
    SoundDevice::OutputMaker maker()
    {
        // Copies the shared pointer when the maker is made, so a later change of the fixture's
        // system does not affect a device that already exists.
        return [system = system] { return std::make_unique<HandOutput>(system); };
    }

    // The device, open and then closed by the silence after its start.
    std::unique_ptr<SoundDevice> closedDevice()
    {
        auto device = std::make_unique<SoundDevice>("music-test", maker());
        EXPECT_TRUE(eventually([&] { return system->open(); }));
        // One period more than the idle time, so the device has surely seen the full two seconds
        // of silence.
        system->pull(Idle + Period);
        EXPECT_TRUE(eventually([&] { return system->closes == 1; }));
        return device;
    }

    std::shared_ptr<System> system = std::make_shared<System>();
};

} // namespace

TEST_F(SoundDeviceMusicTest, MusicOpensTheDeviceKeepsItOpenAndLetsItCloseOnceStopped)
{
    auto device = closedDevice();
    device->playMusic(std::make_unique<Ramp>());
    ASSERT_TRUE(eventually([&] { return system->open(); }));
    // The first opening was at the device's start, in closedDevice(); the second is due to the
    // music.
    EXPECT_EQ(system->opens, 2);

    // Three times the span that would close a silent device.
    EXPECT_TRUE(noneSilent(system->pull(3 * Idle)));
    // Closing happens on another thread, so a wrong close gets a moment to show before the count
    // is read.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(system->closes, 1) << "music keeps the device open";

    // A null piece stops the music, and from then on the silence counts towards closing.
    device->playMusic(nullptr);
    EXPECT_TRUE(allSilent(system->pull(Idle + Period)));
    EXPECT_TRUE(eventually([&] { return system->closes == 2; }));
}

TEST_F(SoundDeviceMusicTest, FadedMusicEndsInSilenceAndTheDeviceCloses)
{
    SoundDevice device("music-test", maker());
    // Given without waiting for the device to open; the piece must be kept until it has.
    device.playMusic(std::make_unique<Ramp>());
    ASSERT_TRUE(eventually([&] { return system->open(); }));
    const std::vector<std::int16_t> before = system->pull(Period);
    device.fadeOutMusic(100ms);
    // 4410 frames are exactly the 100 ms of the fade, so the last sample pulled is the end of the
    // ramp down.
    const std::vector<std::int16_t> fade = system->pull(4410);
    ASSERT_EQ(fade.size(), 4410 * Channels);
    EXPECT_GT(std::abs(fade.front()), 0);
    // Compared with the level before the fade: from about 2440 at the end of the first period, the
    // last sample must be below 48.
    EXPECT_LT(std::abs(fade.back()), std::abs(before.back()) / 50) << "down to nothing over 100 ms";
    EXPECT_TRUE(allSilent(system->pull(Idle + Period)));
    EXPECT_TRUE(eventually([&] { return system->closes == 1; }));
}

TEST_F(SoundDeviceMusicTest, PausedMusicLetsTheDeviceCloseAndGoesOnFromItsPlace)
{
    auto device = closedDevice();
    device->playMusic(std::make_unique<Ramp>());
    ASSERT_TRUE(eventually([&] { return system->open(); }));
    const std::vector<std::int16_t> played = system->pull(Period);

    device->pauseMusic(true);
    // While paused the ramp must not be rendered further, or the comparison at the end would be
    // off by these two seconds.
    EXPECT_TRUE(allSilent(system->pull(Idle + Period)));
    ASSERT_TRUE(eventually([&] { return system->closes == 2; }));

    device->pauseMusic(false);
    ASSERT_TRUE(eventually([&] { return system->open(); }));
    const std::vector<std::int16_t> resumed = system->pull(Period);
    ASSERT_FALSE(resumed.empty());
    // The ramp climbs by one step a frame, the same on both sides: the next
    // frame after the pause.
    EXPECT_EQ(resumed[0], resumed[1]);
    // Samples alternate left and right, so played[2] - played[0] is the step of one frame. The
    // first frame after the pause must lie one such step above the last before it; the 1 allows
    // for rounding.
    EXPECT_NEAR(resumed.front() - played.back(), played[2] - played[0], 1);
}

TEST_F(SoundDeviceMusicTest, CommandsInOnePeriodActAsIfGivenOneByOne)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*give)(SoundDevice&);
        bool heard;
    };
    const Case cases[] = {
        { "a fade after the piece takes it down", [](SoundDevice& d) { d.playMusic(std::make_unique<Ramp>()); d.fadeOutMusic(0ms); }, false },
        { "a piece after a fade plays", [](SoundDevice& d) { d.fadeOutMusic(0ms); d.playMusic(std::make_unique<Ramp>()); }, true },
        { "the latest volume counts", [](SoundDevice& d) { d.setMusicVolume(Volume(0)); d.playMusic(std::make_unique<Ramp>()); d.setMusicVolume(Volume(50)); }, true },
        { "music at volume 0", [](SoundDevice& d) { d.playMusic(std::make_unique<Ramp>()); d.setMusicVolume(Volume(0)); }, false },
        { "a piece given paused", [](SoundDevice& d) { d.pauseMusic(true); d.playMusic(std::make_unique<Ramp>()); }, false },
        { "paused and resumed", [](SoundDevice& d) { d.pauseMusic(true); d.playMusic(std::make_unique<Ramp>()); d.pauseMusic(false); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh System for each case, set before maker() copies it, so that no counts or fill
        // function carry over.
        system = std::make_shared<System>();
        SoundDevice device("music-test", maker());
        // Waits for the open device first. As the test alone pulls samples, all commands of a case
        // then arrive before the same period.
        ASSERT_TRUE(eventually([&] { return system->open(); }));
        c.give(device);
        const std::vector<std::int16_t> out = system->pull(Period);
        // Both checks are needed: a period that is partly music and partly silent fails one of
        // them whichever way heard is set.
        EXPECT_EQ(noneSilent(out), c.heard);
        EXPECT_EQ(allSilent(out), !c.heard);
    }
}

TEST_F(SoundDeviceMusicTest, APieceReplacedBeforeItPlayedIsFreedAndTheNewOnePlays)
{
    SoundDevice device("music-test", maker());
    ASSERT_TRUE(eventually([&] { return system->open(); }));
    auto firstFreed = std::make_shared<std::atomic<bool>>(false);
    auto secondFreed = std::make_shared<std::atomic<bool>>(false);
    device.playMusic(std::make_unique<Ramp>(firstFreed, 1000));
    device.playMusic(std::make_unique<Ramp>(secondFreed, 5000));
    // Read without waiting and before any pull, so the first piece must already be freed when the
    // second playMusic returns.
    EXPECT_TRUE(*firstFreed);
    const std::vector<std::int16_t> out = system->pull(Period);
    ASSERT_FALSE(out.empty());
    // The second ramp starts at 5000 % 8000 + 1000 = 6000; the first would have given 2000.
    EXPECT_NEAR(out.front(), 6000, 2) << "the second piece";
    EXPECT_FALSE(*secondFreed);
}

TEST_F(SoundDeviceMusicTest, WithNoDeviceMusicCommandsDoNothing)
{
    // Set before the device exists, so its first attempt already fails.
    system->fails = true;
    testing::internal::CaptureStderr();
    auto freed = std::make_shared<std::atomic<bool>>(false);
    {
        SoundDevice device("music-test", maker());
        // Only once the attempt has been made does the piece meet a device known to be missing.
        ASSERT_TRUE(eventually([&] { return system->attempts == 1; }));
        device.playMusic(std::make_unique<Ramp>(freed));
        EXPECT_TRUE(eventually([&] { return freed->load(); })) << "nothing keeps a piece that cannot be played";
        device.pauseMusic(false);
        device.setMusicVolume(Volume(30));
        device.fadeOutMusic(1s);
    }
    // Neither the piece nor the later commands may make the device try again.
    EXPECT_EQ(system->attempts, 1);
    // Read after the device has ended, so the whole output is compared: one message for the failed
    // attempt, and nothing for the commands.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "music-test: no sound: no device here\n");
}
