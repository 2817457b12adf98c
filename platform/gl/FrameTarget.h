// The framebuffer the 3D view is drawn into: multisampled where the driver
// offers it and resolved into the window's back buffer (one sample a pixel:
// copied there by a drawn triangle, see WindowCopy), where the GUI is then
// drawn at one sample a pixel (its quads are screen-aligned and its edges come
// from the pictures' alpha, so more samples would buy nothing). When asked, it
// keeps a copy of each finished frame, so a screenshot reads exactly what was
// shown; without that, no frame pays for the copy.
#pragma once
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/WindowCopy.h"

namespace platform::gl {

// Whether OpenGL draws on the CPU (llvmpipe, softpipe, SwiftShader and the
// like), by the driver's GL_RENDERER string.
bool drawsInSoftware(std::string_view renderer);
// Samples a pixel when the player asked for none in particular: four, which
// any GPU, a phone's included, draws nearly free; none where OpenGL draws in
// software, as the CPU pays for every sample there: Level 15 at 1280x720 on
// four cores runs at 37 fps with four and 76 without, and a phone-shaped
// 2400x1080 window at 44 and 78 fps on fifteen.
int samplesByDefault(std::string_view renderer);

class FrameTarget {
public:
    // Sizes (or resizes) the target; `samples` is a wish, clamped to what the driver has.
    bool resize(int width, int height, int samples, std::string& error);
    void destroy();
    void bind() const;
    // Resolves the 3D view into the window's back buffer and leaves that bound.
    void resolveToWindow() const;
    // Copies the finished back buffer for screenshots (call before the swap).
    void keepWindowFrame();
    // Rows of RGBA pixels of the last kept frame, top row first.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);
    bool writePng(const std::filesystem::path& file, std::string& error);
    int samples() const { return samples_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool build(int samples, std::string& error);
    void destroyBuffers();
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    GLuint colourTexture_ = 0;   // the colour at one sample a pixel, which WindowCopy reads
    WindowCopy copy_;
    bool copyReady_ = false;
    GLuint keptFbo_ = 0, keptColour_ = 0;
    bool kept_ = false;
    bool canInvalidate_ = false;   // the driver takes word that the multisampled contents are done with
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace platform::gl
