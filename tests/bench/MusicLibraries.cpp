// Renders each music module once through its loop with libopenmpt and with
// libxmp and prints, for each library, the CPU time it took per second of
// music, the peak and loudness it gives, and whether a second render gives
// the same samples. Both at 44100 Hz, 16-bit stereo, each with its default
// interpolation (what the game would hear); libopenmpt without dither.
//   music_libraries DIR...   or   music_libraries FILE.xm...

#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr int Chunk = 1024; // frames a call, as a sound device's period would ask

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Render {
    // Covers the rendering loop only; loading the module and sizing the buffer happen before the
    // clock starts.
    double cpuSeconds = 0;
    std::vector<std::int16_t> samples; // interleaved stereo
};

// Renders exactly `frames` stereo frames from a freshly loaded module. A module that cannot be
// loaded gives no samples and zero CPU time.
Render withOpenmpt(const std::string& bytes, long frames)
{
    // The list ends at the pair of null pointers. Dither adds noise to the output, which would
    // disturb the comparison of two renders.
    const openmpt_module_initial_ctl ctls[] = { { "dither", "0" }, { nullptr, nullptr } };
    openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr, ctls);
    Render render;
    if (!module)
        return render;
    // Repeats without end, so the module keeps giving frames until the count is reached, even if
    // rounding asks for slightly more than one pass.
    openmpt_module_set_repeat_count(module, -1);
    render.samples.resize(2 * frames);
    const double start = threadSeconds();
    for (long done = 0; done < frames;) {
        // The last call asks only for what is left: 2500 frames are read as 1024, 1024 and 452, so
        // the buffer is never overrun.
        const auto want = static_cast<std::size_t>(std::min<long>(Chunk, frames - done));
        done += static_cast<long>(openmpt_module_read_interleaved_stereo(module, Rate, want, &render.samples[2 * done]));
    }
    render.cpuSeconds = threadSeconds() - start;
    openmpt_module_destroy(module);
    return render;
}

// Does the same with libxmp, with the same chunk size and the same empty result on failure, so
// that the two CPU times can be compared.
Render withXmp(const std::string& bytes, long frames)
{
    Render render;
    xmp_context context = xmp_create_context();
    // libxmp returns 0 for success. After a failed load only the context is there to free.
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        xmp_free_context(context);
        return render;
    }
    xmp_start_player(context, Rate, 0);
    render.samples.resize(2 * frames);
    const double start = threadSeconds();
    for (long done = 0; done < frames;) {
        const long want = std::min<long>(Chunk, frames - done);
        // The size is in bytes, four to a stereo frame of 16-bit samples, so 1024 frames are 4096
        // bytes. The final 0 turns off the stop at a loop count, so playing goes on past the loop
        // point.
        xmp_play_buffer(context, &render.samples[2 * done], static_cast<int>(4 * want), 0);
        done += want;
    }
    render.cpuSeconds = threadSeconds() - start;
    // Taken down in the reverse order of setting up: player, module, context.
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    return render;
}

// Loads the module only to ask its length, and gives 0 if it cannot be loaded.
double openmptSeconds(const std::string& bytes)
{
    openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr, nullptr);
    const double seconds = module ? openmpt_module_get_duration_seconds(module) : 0;
    openmpt_module_destroy(module);
    return seconds;
}

double xmpSeconds(const std::string& bytes)
{
    xmp_context context = xmp_create_context();
    double seconds = 0;
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) == 0) {
        xmp_start_player(context, Rate, 0);
        xmp_frame_info info {};
        xmp_get_frame_info(context, &info);
        // libxmp gives the total in milliseconds: 90500 becomes 90.5 seconds.
        seconds = info.total_time / 1000.0;
        xmp_end_player(context);
        xmp_release_module(context);
    }
    xmp_free_context(context);
    return seconds;
}

// Full scale, 1.0, is 0 dB and 0.5 is about -6.02 dB. Zero has no logarithm, so silence is given
// as -999.
double decibels(double level) { return level > 0 ? 20 * std::log10(level) : -999; }

struct Level {
    double peak, rms;
};

// Takes both channels together as one run of samples. Dividing by 32768 maps -32768 to exactly
// -1.0, a peak of 0 dB. With no samples the divisor is held at 1, and both levels come out as
// -999.
Level levelOf(const std::vector<std::int16_t>& samples)
{
    double peak = 0;
    double sum = 0;
    for (std::int16_t sample : samples) {
        const double value = sample / 32768.0;
        peak = std::max(peak, std::abs(value));
        sum += value * value;
    }
    return { decibels(peak), decibels(std::sqrt(sum / std::max<std::size_t>(1, samples.size()))) };
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        // A directory is searched one level deep for names ending in exactly ".xm"; any other
        // argument is taken as a file, whatever its extension.
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.path().extension() == ".xm")
                    files.push_back(entry.path().string());
        } else {
            files.push_back(argv[i]);
        }
    }
    // Directory entries come in no particular order; sorting makes the rows comparable from run to
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "usage: music_libraries DIR_OR_FILE...\n");
        return 2;
    }
    std::printf("%-12s %8s | %-36s | %-36s\n", "piece", "loop s", "libopenmpt: CPU ms/s, peak, RMS dBFS, same",
                "libxmp: CPU ms/s, peak, RMS dBFS, same");
    double openmptCpu = 0, xmpCpu = 0, seconds = 0;
    for (const std::string& file : files) {
        const std::string bytes = readFile(file);
        const double loop = openmptSeconds(bytes);
        // The length libopenmpt reports sets the frame count for both libraries, so both render
        // the same span of time even where libxmp reports another length.
        const long frames = std::lround(loop * Rate);
        const Render a = withOpenmpt(bytes, frames);
        const Render b = withXmp(bytes, frames);
        // The second render loads the module afresh, and only its samples are used; the CPU time
        // printed is the first render's.
        const bool openmptSame = withOpenmpt(bytes, frames).samples == a.samples;
        const bool xmpSame = withXmp(bytes, frames).samples == b.samples;
        const Level la = levelOf(a.samples);
        const Level lb = levelOf(b.samples);
        // The bracketed seconds are the length each library itself reports. CPU time is scaled to
        // a second of music: 0.9 s spent on a 90 s loop prints as 10.00.
        std::printf("%-12s %8.2f | %6.2f %7.2f %7.2f %-3s (%.2f s) | %6.2f %7.2f %7.2f %-3s (%.2f s)\n",
                    std::filesystem::path(file).filename().c_str(), loop, 1000 * a.cpuSeconds / loop, la.peak, la.rms,
                    openmptSame ? "yes" : "NO", loop, 1000 * b.cpuSeconds / loop, lb.peak, lb.rms,
                    xmpSame ? "yes" : "NO", xmpSeconds(bytes));
        openmptCpu += a.cpuSeconds;
        xmpCpu += b.cpuSeconds;
        seconds += loop;
    }
    // Divides the summed CPU time by the summed length, so long pieces weigh more than short ones.
    // 10 ms per second of music is 1 % of a core.
    std::printf("all: libopenmpt %.2f ms CPU per second of music (%.3f %% of a core), libxmp %.2f ms (%.3f %%)\n",
                1000 * openmptCpu / seconds, 100 * openmptCpu / seconds, 1000 * xmpCpu / seconds,
                100 * xmpCpu / seconds);
    return 0;
}
