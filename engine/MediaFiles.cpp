/*
 * Makes texture, sound and font resources from a path and a name without decoding their contents.
 * Textures get their size from the image header and WAV clips their length from the chunk headers,
 * while a font's file is not opened here at all. Of the three loaders only the texture's can fail.
 */
#include "engine/MediaFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <stb/stb_image.h>

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<Texture> Texture::loadFile(const fs::path& p, std::string name, Resources&, std::string& error) {
    int w = 0, h = 0, comp = 0;
    if (!stbi_info(p.string().c_str(), &w, &h, &comp)) {
        error = "texture \"" + name + "\" (" + p.string() + ") is not a readable PNG";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->path = p;
    t->width = w;
    t->height = h;
    return t;
}

namespace {
// Length of a PCM WAV file from its header; 0 when it can't be told.
float wavLength(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
    std::uint32_t byteRate = 0;
    // Walks the chunks up to "data". The byte rate must have been met in "fmt " by then: 176400
    // data bytes at 88200 bytes a second give 2 seconds, and a rate still at zero gives 0.
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        const std::string chunk(id, 4);
        if (chunk == "fmt ") {
            // Zero-filled, so a chunk too short to hold the byte rate at offset 8 leaves it 0.
            char fmt[16] = {};
            in.read(fmt, std::min<std::uint32_t>(size, 16));
            std::memcpy(&byteRate, fmt + 8, 4);
            if (size > 16) in.seekg(size - 16, std::ios::cur);
        } else if (chunk == "data") {
            return byteRate ? float(size) / float(byteRate) : 0;
        } else {
            // Chunks are padded to an even length, so one of 7 bytes is skipped as 8.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadFile(const fs::path& p, std::string name, Resources&, std::string&) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->path = p;
    if (p.extension() == ".wav") c->lengthSeconds = wavLength(p);
    return c;
}

std::shared_ptr<Font> Font::loadFile(const fs::path& p, std::string name, Resources&, std::string&) {
    auto f = std::make_shared<Font>();
    f->name = std::move(name);
    f->path = p;
    return f;
}

}  // namespace engine
