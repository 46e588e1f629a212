// Synthesises the game's sound effects and writes them to the assets folder:
//   soundgen ASSETS_DIR [--preview DIR]
// With --preview it also writes each effect with a little silence after it,
// and all of them one after another in all-effects.wav, to DIR for listening.

#include "Effects.h"
#include "Wav.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int generate(const std::string& assets, const std::string& preview)
{
    const std::vector<Effect> effects = allEffects();
    Signal all;
    for (const Effect& effect : effects) {
        writeWav(toPcm(effect.signal), assets + "/" + effect.file);
        if (preview.empty())
            continue;
        Signal padded = effect.signal;
        padded.resize(padded.size() + samplesFor(0.5), 0.0);
        writeWav(toPcm(padded), preview + "/" + effect.file);
        mixIn(all, padded, 1.0, static_cast<double>(all.size()) / SampleRate);
    }
    if (!preview.empty())
        writeWav(toPcm(all), preview + "/all-effects.wav");
    return 0;
}

void usage() { std::fprintf(stderr, "usage: soundgen ASSETS_DIR [--preview DIR]\n"); }

} // namespace

int main(int argc, char** argv)
{
    std::string assets;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (assets.empty() && arg.rfind("--", 0) != 0)
            assets = arg;
        else {
            usage();
            return 2;
        }
    }
    if (assets.empty()) {
        usage();
        return 2;
    }
    try {
        return generate(assets, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
}
