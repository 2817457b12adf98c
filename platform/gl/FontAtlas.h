// TrueType text for the GUI: one glyph atlas per font file and pixel size,
// baked on first use (Latin-1), kept for the whole run. Looking a face up
// and laying out text allocate nothing.
#pragma once
#include <epoxy/gl.h>

#include <stb/stb_truetype.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace platform::gl {

inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 256 - kFirstGlyph;  // printable ASCII and Latin-1

struct FontFace {
    GLuint texture = 0;
    int atlasWidth = 0, atlasHeight = 0;
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    stbtt_packedchar glyphs[kGlyphCount]{};
    float lineHeight() const { return ascent - descent + lineGap; }
    // Pen advance of one code point (unknown ones are drawn as '?').
    float advance(std::uint32_t codepoint) const { return glyphs[glyphIndex(codepoint)].xadvance; }
    static int glyphIndex(std::uint32_t codepoint) {
        return codepoint >= kFirstGlyph && codepoint < 256 ? int(codepoint) - kFirstGlyph : '?' - kFirstGlyph;
    }
};

// The next code point of UTF-8 text at `i` (advanced past it); bad bytes read as '?'.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i);

class FontLibrary {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The face for a font resource at a pixel size (em height), or null
    // when the font file cannot be read (logged once).
    const FontFace* face(const std::shared_ptr<engine::Font>& font, int pixelSize);
    // The bold cut of a font: "<name>-Bold" from the resources when there is one.
    const std::shared_ptr<engine::Font>& boldOf(const std::shared_ptr<engine::Font>& font);
    void destroy();

private:
    struct FontFile {
        std::vector<unsigned char> bytes;
        bool readable = false;
    };
    FontFile& file(const engine::Font& font);
    std::unique_ptr<FontFace> bake(const FontFile& file, const std::string& name, int pixelSize);

    std::map<std::pair<const engine::Font*, int>, std::unique_ptr<FontFace>> faces_;
    std::map<const engine::Font*, FontFile> files_;
    std::map<const engine::Font*, std::shared_ptr<engine::Font>> bold_;
    std::vector<std::shared_ptr<engine::Font>> keepAlive_;   // keys stay valid while cached
};

}  // namespace platform::gl
