#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 16-bit mono PCM at the generator's sample rate as a RIFF WAVE file:
// a 44-byte header and the samples, little-endian, nothing else.
void writeWav(const std::vector<std::int16_t>& samples, const std::string& path);
