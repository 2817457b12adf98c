// 16-bit PCM mono WAV encoding: the one format the game's audio loader expects.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Synth.h"

namespace soundgen {

// The whole file in memory: 44-byte RIFF header, then little-endian int16 samples.
// Samples outside [-1, 1] are clamped rather than wrapped.
std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate);

// Writes encodeWav() to path; false (and nothing half-written left behind) on failure.
bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

}  // namespace soundgen
