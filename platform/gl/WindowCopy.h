// Copies a one-sample 3D view into the window's back buffer with a drawn
// triangle over the whole window. glBlitFramebuffer would do the same, but a
// software rasteriser builds its blit shader afresh in every run, which cost
// 40-60 ms in a run's first frame here, while this program is a plain
// shader that the driver's shader cache keeps from run to run. A multisampled
// view is still resolved by the blit, which is what a GPU does best.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace platform::gl {

class WindowCopy {
public:
    bool create(std::string& error);
    void destroy();
    // Draws `texture` (width x height, one mipmap level) into the bound
    // framebuffer texel for texel; leaves blending, depth, culling and the
    // scissor off, and no texture bound (the view's own texture is its next
    // frame's target).
    void draw(GLuint texture, int width, int height) const;

private:
    GLuint program_ = 0, array_ = 0;
};

}  // namespace platform::gl
