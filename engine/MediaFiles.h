// Resources whose contents the backends read themselves: textures, sounds,
// fonts. Loading one only checks the file and notes what the game asks of it.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ResourceCache.h"

namespace engine {

class Texture : public Resource {
public:
    static constexpr const char* kFolder = "textures";
    static constexpr const char* kKind = "texture";
    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    int width = 0, height = 0;             // pixels
};

class AudioClip : public Resource {
public:
    static constexpr const char* kFolder = "sounds";
    static constexpr const char* kKind = "audio clip";
    static std::vector<std::string> extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    float lengthSeconds = 0;               // known for WAV files
};

struct FontMetrics;

class Font : public Resource {
public:
    static constexpr const char* kFolder = "fonts";
    static constexpr const char* kKind = "font";
    static std::vector<std::string> extensions() { return {".ttf", ".otf"}; }
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);

    // The font file, read on first use and kept; empty when it cannot be read (logged once).
    const std::vector<unsigned char>& fileBytes() const;
    // The font's metrics at a pixel size (engine/Text.h), worked out on first
    // use and kept; null when the file cannot be read.
    const FontMetrics* metrics(int pixelSize) const;

private:
    struct Loaded;
    mutable std::shared_ptr<Loaded> loaded_;
};

}  // namespace engine
