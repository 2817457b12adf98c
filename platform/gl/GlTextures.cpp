#include "platform/gl/GlTextures.h"

#include <stb/stb_image.h>

#include "engine/Log.h"
#include "platform/gl/Mipmaps.h"

namespace platform::gl {

TextureCache::~TextureCache() { destroy(); }

void TextureCache::create() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenSamplers(1, &repeat_);
    glSamplerParameteri(repeat_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeat_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The world's tiled surfaces read the nearer mipmap level only: half the
    // reads of blending two levels, and on our soft textures the step
    // between levels does not show.
    glSamplerParameteri(repeat_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(repeat_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &clamp_);
    glSamplerParameteri(clamp_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clamp_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clamp_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(clamp_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &plain_);
    glSamplerParameteri(plain_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(plain_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void TextureCache::destroy() {
    copies_.clear([this](GLuint& id) { release(id); });
    if (white_) glDeleteTextures(1, &white_);
    if (repeat_) glDeleteSamplers(1, &repeat_);
    if (clamp_) glDeleteSamplers(1, &clamp_);
    if (plain_) glDeleteSamplers(1, &plain_);
    white_ = repeat_ = clamp_ = plain_ = 0;
}

GLuint TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return white_;
    bool found = false;
    GLuint& id = copies_.copyOf(texture, found, [this](GLuint& stale) { release(stale); });
    if (!found) id = upload(*texture);
    return id;
}

// A picture that could not be read shares the white texture, which stays.
void TextureCache::release(GLuint& id) const {
    if (id && id != white_) glDeleteTextures(1, &id);
    id = 0;
}

namespace {
// Premultiplied alpha keeps filtered edges of cut-out pictures clean; opaque
// pixels, most of most pictures, stay as they are.
void premultiply(unsigned char* rgba, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        unsigned char* p = rgba + i;
        const unsigned a = p[3];
        if (a == 255) continue;
        p[0] = (unsigned char)((p[0] * a + 127) / 255);
        p[1] = (unsigned char)((p[1] * a + 127) / 255);
        p[2] = (unsigned char)((p[2] * a + 127) / 255);
    }
}
}  // namespace

GLuint TextureCache::upload(const engine::Texture& t) {
    int w = 0, h = 0, comp = 0;
    unsigned char* pixels = stbi_load(t.path.string().c_str(), &w, &h, &comp, 4);
    if (!pixels) {
        engine::log::warning("texture \"" + t.name + "\" cannot be decoded; drawn plain white");
        return white_;
    }
    premultiply(pixels, std::size_t(w) * std::size_t(h) * 4);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    uploadMipmapped(GL_RGBA8, GL_RGBA, 4, w, h, pixels);
    stbi_image_free(pixels);
    return id;
}

void TextureCache::collectGarbage() {
    copies_.collectGarbage([this](GLuint& id) { release(id); });
}

}  // namespace platform::gl
