/*
 * Bakes a font's glyphs into a one-channel GL texture for each font and pixel size, and caches the
 * result. face() answers from its map and calls bake() only for a pair it has not met; boldOf()
 * caches bold cuts in the same way. Both maps are keyed by raw font pointers, so the fonts are
 * also held in keepAlive_. Baking and destroy() call GL, so they need its context current.
 */
#include "platform/gl/FontAtlas.h"

#include "engine/Log.h"
#include "platform/gl/Mipmaps.h"

namespace platform::gl {

FontLibrary::~FontLibrary() { destroy(); }

void FontLibrary::destroy() {
    for (auto& [key, f] : faces_)
        if (f && f->texture) glDeleteTextures(1, &f->texture);
    // Emptying the map makes a second call, such as the destructor's, delete nothing twice; face
    // pointers handed out earlier dangle from here on.
    faces_.clear();
}

const std::shared_ptr<engine::Font>& FontLibrary::boldOf(const std::shared_ptr<engine::Font>& font) {
    auto it = bold_.find(font.get());
    if (it != bold_.end()) return it->second;
    std::shared_ptr<engine::Font> bold = engine::boldCutOf(font, engine::resources());
    keepAlive_.push_back(font);
    keepAlive_.push_back(bold);
    // The reference stays good after later insertions, since std::map never moves its elements.
    return bold_[font.get()] = bold;
}

const FontFace* FontLibrary::face(const std::shared_ptr<engine::Font>& font, int pixelSize) {
    if (!font) return nullptr;
    const std::pair<const engine::Font*, int> key{font.get(), pixelSize};
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    keepAlive_.push_back(font);
    const std::vector<unsigned char>& file = font->fileBytes();
    auto baked = file.empty() ? nullptr : bake(file, font->name, pixelSize);
    // A null result is stored too, so a font that failed is neither baked nor logged again at this
    // size.
    return (faces_[key] = std::move(baked)).get();
}

std::unique_ptr<FontFace> FontLibrary::bake(const std::vector<unsigned char>& file, const std::string& name, int pixelSize) {
    auto face = std::make_unique<FontFace>();
    face->pixelSize = pixelSize;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0));
    // A font size is the height of a line (ascent to descent), as GUI toolkits
    // mean pixel sizes: the screens' captions then fit their framed buttons.
    const float scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // With ascent 1500, descent -500 and pixelSize 20, scale is 0.01, giving 15 and -5: 20 pixels
    // together.
    face->ascent = float(ascent) * scale;
    face->descent = float(descent) * scale;
    face->lineGap = float(gap) * scale;

    // The smallest square-ish atlas the glyphs fit in.
    std::vector<unsigned char> pixels;
    // Width doubles first, then height: 256x256, 512x256, 512x512, up to 4096x4096.
    for (int w = 256, h = 256; w <= 4096; (w == h ? w : h) *= 2) {
        pixels.assign(std::size_t(w) * std::size_t(h), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels.data(), w, h, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pack, 1, 1);
        const int ok = stbtt_PackFontRange(&pack, file.data(), 0, float(pixelSize), engine::kFirstGlyph,
                                           engine::kGlyphCount, face->glyphs);
        stbtt_PackEnd(&pack);
        if (ok) {
            face->atlasWidth = w;
            face->atlasHeight = h;
            break;
        }
    }
    // The width is still 0 unless a packing succeeded; leaving before glGenTextures means no
    // texture is leaked.
    if (!face->atlasWidth) {
        engine::log::warning("font \"" + name + "\" at " + std::to_string(pixelSize) + " px does not fit an atlas");
        return nullptr;
    }
    glGenTextures(1, &face->texture);
    glBindTexture(GL_TEXTURE_2D, face->texture);
    // Mipmaps too: the GUI's sampler filters with them (a GUI scaled down stays smooth).
    uploadMipmapped(GL_R8, GL_RED, 1, face->atlasWidth, face->atlasHeight, pixels.data());
    // Coverage in every channel: premultiplied white, tinted by the vertex colour.
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    return face;
}

}  // namespace platform::gl
