// The framebuffer every frame is drawn into: multisampled where the driver
// offers it, resolved into the window before the swap. It keeps the last
// frame after the swap, so a screenshot reads exactly what was shown.
#pragma once
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::gl {

class FrameTarget {
public:
    // Sizes (or resizes) the target; `samples` is a wish, clamped to what the driver has.
    bool resize(int width, int height, int samples, std::string& error);
    void destroy();
    void bind() const;
    // Copies the frame into the window's back buffer.
    void presentToWindow() const;
    // Rows of RGBA pixels, top row first.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);
    bool writePng(const std::filesystem::path& file, std::string& error);
    int samples() const { return samples_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool build(int samples, std::string& error);
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    GLuint resolveFbo_ = 0, resolveColour_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace platform::gl
