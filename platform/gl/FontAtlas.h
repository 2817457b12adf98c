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
#include "engine/Text.h"

namespace platform::gl {

struct FontFace {
    GLuint texture = 0;
    int atlasWidth = 0, atlasHeight = 0;
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    stbtt_packedchar glyphs[engine::kGlyphCount]{};
    float lineHeight() const { return ascent - descent + lineGap; }
    // Pen advance of one code point (unknown ones are drawn as '?').
    float advance(std::uint32_t codepoint) const { return glyphs[engine::glyphIndex(codepoint)].xadvance; }
};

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
    std::unique_ptr<FontFace> bake(const std::vector<unsigned char>& file, const std::string& name, int pixelSize);

    std::map<std::pair<const engine::Font*, int>, std::unique_ptr<FontFace>> faces_;
    std::map<const engine::Font*, std::shared_ptr<engine::Font>> bold_;
    std::vector<std::shared_ptr<engine::Font>> keepAlive_;   // keys stay valid while cached
};

}  // namespace platform::gl
