/*
 * Decodes a WAVE file held in memory into a clip, and hands clips to the application's backend to
 * play. decodeWav() walks the chunks in file order, checks the format and returns at the first
 * data chunk. Samples are put together byte by byte, so the host's byte order does not matter. The
 * little-endian readers check no bounds: the caller first makes sure the bytes are there.
 */
#include "platform/sound/Sound.h"

#include "platform/component/Application.h"
#include "platform/component/Error.h"

#include <cstring>
#include <string_view>

namespace platform {

namespace {

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t { bytes[at] } | std::uint32_t { bytes[at + 1] } << 8 | std::uint32_t { bytes[at + 2] } << 16
        | std::uint32_t { bytes[at + 3] } << 24;
}

std::uint16_t little16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// False when fewer than four bytes remain, so input too short for a header is refused, not read
// past its end.
bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag)
{
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

} // namespace

SoundClip::SoundClip(std::string name, std::vector<std::int16_t> samples)
    : m_name(std::move(name))
    , m_samples(std::make_shared<const std::vector<std::int16_t>>(std::move(samples)))
{
}

SoundClip decodeWav(std::span<const std::uint8_t> bytes, std::string name)
{
    const auto bad = [&](const char* why) { return Error("sound " + name + ": " + why); };
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE"))
        throw bad("not a WAVE file");
    bool formatSeen = false;
    // Chunks follow the 12-byte header, each padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop's condition keeps `body` within the input, so the subtraction cannot wrap, as
        // body + size could with a 32-bit size_t.
        if (size > bytes.size() - body)
            throw bad("chunk runs past the end of the file");
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16)
                throw bad("format chunk too short");
            const bool pcm = little16(bytes, body) == 1;
            const bool mono = little16(bytes, body + 2) == 1;
            const bool rate = little32(bytes, body + 4) == SoundClip::SampleRate;
            const bool bits = little16(bytes, body + 14) == 16;
            if (!pcm || !mono || !rate || !bits)
                throw bad("not 16-bit mono PCM at 44100 Hz");
            formatSeen = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!formatSeen)
                throw bad("samples before the format");
            // An odd last byte is dropped: 5 bytes give 2 samples.
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(little16(bytes, body + 2 * i));
            return SoundClip(std::move(name), std::move(samples));
        }
        // A chunk at 12 with 5 bytes has its body at 20, and the next starts at 26.
        at = body + size + (size & 1);
    }
    throw bad("no samples");
}

void playSound(const SoundClip& clip) { Application::current().backend().playSound(clip); }

} // namespace platform
