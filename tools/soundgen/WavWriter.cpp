/*
 * Turns float samples into a mono 16-bit PCM WAV image in memory, then writes it to disk in one
 * go. encodeWav builds the header and data through the put helpers, which append in order, so the
 * sequence of calls is the file layout. writeWav adds the file handling and reports failure
 * through its result.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>

namespace soundgen {

namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    assert(tag.size() == 4);
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

std::int16_t toPcm16(float s) {
    // Clamping comes first because a louder sample would not fit in 16 bits and would wrap to the
    // opposite sign. Full scale is symmetric: -1 becomes -32767.
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate) {
    assert(sampleRate > 0);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);  // PCM fmt chunk size
    putU16(out, 1);   // PCM
    putU16(out, kChannels);
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    putU16(out, blockAlign);
    putU16(out, kBitsPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) putU16(out, static_cast<std::uint16_t>(toPcm16(s)));
    return out;
}

bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (file) return true;
    }
    // The block above has closed the stream by now, which matters on platforms that refuse to
    // delete an open file. The error code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace soundgen
