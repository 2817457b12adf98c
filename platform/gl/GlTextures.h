// Textures on the GPU: each picture is decoded and uploaded once, with
// mipmaps and premultiplied alpha (no dark fringes where it is see-through).
#pragma once
#include <epoxy/gl.h>

#include <memory>

#include "engine/Resources.h"
#include "platform/gl/CopiesByResource.h"

namespace platform::gl {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    void create();                          // needs the GL context
    void destroy();
    // The GL texture of a picture; the plain white texture for none or a
    // picture that cannot be read (logged once).
    GLuint get(const std::shared_ptr<engine::Texture>& texture);
    GLuint white() const { return white_; }
    GLuint repeatSampler() const { return repeat_; }
    GLuint clampSampler() const { return clamp_; }
    // For the plain white texture: nothing to filter, and a software
    // rasteriser runs far less code for an unfiltered read.
    GLuint plainSampler() const { return plain_; }
    // Drops textures whose resource is gone (after a scene change).
    void collectGarbage();

private:
    GLuint upload(const engine::Texture& t);
    void release(GLuint& id) const;
    CopiesByResource<engine::Texture, GLuint> copies_;
    GLuint white_ = 0, repeat_ = 0, clamp_ = 0, plain_ = 0;
};

}  // namespace platform::gl
