// The sky behind the world: a cap of the sphere of view directions, from a
// little below the horizon up to the zenith, drawn first, without depth, so
// the world simply paints over it. Below the cap the sky's ground colour is
// flat, so it is the frame's clear colour and costs no drawing at all.
// Under a software rasteriser with multisampling, every pixel a triangle
// covers costs its shading and its per-sample depth work, even one the depth
// test then throws away: drawn first, the cap pays its shading but no depth,
// and drawn one sample a pixel, no per-sample coverage either.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/Math.h"
#include "platform/gl/SkyColours.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

class SkyDome {
public:
    // The sky's view-direction gradient made from a camera's background colour.
    static SkyColours coloursFor(engine::Vec3 background) { return skyColoursFor(background); }

    bool create(std::string& error);
    void destroy();
    // Before the world; leaves the depth test off and depth writes off. An
    // orthographic view has no directions to spread the gradient over: it
    // shows the clear colour.
    void draw(const SkyColours& colours, const engine::Mat4& viewProjection, engine::Vec3 sunDirection);

private:
    GLuint program_ = 0;
    VertexBuffers cap_;
    GLsizei indexCount_ = 0;
    GLint viewProjection_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1, sunDirection_ = -1, sunGlow_ = -1;
};

}  // namespace platform::gl
