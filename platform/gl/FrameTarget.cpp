/*
 * Draws the 3D view into an offscreen framebuffer, moves the result into the window and can keep a
 * copy of the window for screenshots. resize must succeed first, as it builds the framebuffer. A
 * frame then runs bind, the drawing, resolveToWindow and, if wanted, keepWindowFrame, after which
 * readPixels and writePng can fetch the picture. The sample count picks the colour storage: a
 * texture at zero samples, a multisampled renderbuffer above that. A rebuild also drops the kept
 * frame, whose storage had the old size.
 */
#include "platform/gl/FrameTarget.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <stb/stb_image_write.h>

#include "engine/Log.h"

namespace platform::gl {

namespace {
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    // tolower is undefined for negative values other than EOF, so the char goes through unsigned
    // char first.
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [&](char a, char b) { return lower(a) == lower(b); }) !=
           text.end();
}

// Expects the new framebuffer to be bound, as the texture is attached to whatever GL_FRAMEBUFFER
// holds.
void attachColourTexture(GLuint& texture, int width, int height) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // One level, read texel for texel: complete whatever sampler is bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void attachColourSamples(GLuint& renderbuffer, int width, int height, int samples) {
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
}
}  // namespace

bool drawsInSoftware(std::string_view renderer) {
    constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe", "softpipe", "software rasterizer", "swiftshader", "gdi generic",
                                                        "basic render driver"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return containsIgnoringCase(renderer, s); });
}

int samplesByDefault(std::string_view renderer) { return drawsInSoftware(renderer) ? 0 : 4; }

// Unlike destroyBuffers, this gives up the copy program too; with copyReady_ cleared, the next
// build at zero samples creates it again.
void FrameTarget::destroy() {
    destroyBuffers();
    copy_.destroy();
    copyReady_ = false;
}

// The names are zeroed so that a second call deletes nothing and resize sees there is no
// framebuffer to reuse. kept_ falls with the kept storage, so readPixels refuses until
// keepWindowFrame has run again.
void FrameTarget::destroyBuffers() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (colourTexture_) glDeleteTextures(1, &colourTexture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (keptFbo_) glDeleteFramebuffers(1, &keptFbo_);
    if (keptColour_) glDeleteRenderbuffers(1, &keptColour_);
    fbo_ = colour_ = depth_ = keptFbo_ = keptColour_ = colourTexture_ = 0;
    kept_ = false;
}

// Leaves either a complete framebuffer or none at all, so resize can simply call it again with
// fewer samples. It takes the size from width_ and height_, which must be set before.
bool FrameTarget::build(int samples, std::string& error) {
    destroyBuffers();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples == 0)
        attachColourTexture(colourTexture_, width_, height_);
    else
        attachColourSamples(colour_, width_, height_, samples);
    // Float depth: finer far away than 24 bits, and the software rasteriser
    // tests and stores it without packing.
    bool complete = false;
    // The first format that makes the framebuffer complete wins; a second pass replaces the
    // renderbuffer of the first.
    for (GLenum depthFormat : {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT24}) {
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Zero samples gives plain storage here, matching the colour texture; attachments with
        // differing sample counts would leave the framebuffer incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the frame buffer with " + std::to_string(samples) + " samples is not complete";
        destroyBuffers();
        return false;
    }
    if (samples == 0 && !copyReady_) {
        // Without the copy's program (a driver refusing it) the blit does the copy.
        std::string copyError;
        copyReady_ = copy_.create(copyError);
        if (!copyReady_) engine::log::warning("the view's copy into the window: " + copyError + "; blitted instead");
    }
    samples_ = samples;
    // glInvalidateFramebuffer is core from OpenGL 4.3 and OpenGL ES 3.0. epoxy gives versions as
    // ten times the major plus the minor, so 43 means 4.3.
    canInvalidate_ = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata")
                                           : epoxy_gl_version() >= 30;
    return true;
}

bool FrameTarget::resize(int width, int height, int samples, std::string& error) {
    // Storage without area cannot make a complete framebuffer, so a size of zero becomes one
    // pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a wish of 8 and a driver limit of 4, wanted is 4, and the loop below tries 4, 2, 1 and
    // 0 until a build succeeds.
    const int wanted = std::clamp(samples, 0, int(maxSamples));
    if (fbo_ && width == width_ && height == height_ && wanted == samples_) return true;
    width_ = width;
    height_ = height;
    // Fewer samples, down to none, when the driver refuses the wish.
    for (int s = wanted; s >= 0; s = s > 1 ? s / 2 : s - 1)
        if (build(s, error)) return true;
    // error now holds the message of the last try, the one without samples.
    return false;
}

void FrameTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// A multisampled colour buffer takes the blit, which merges its samples; GL then demands source
// and target rectangles of the same size, so the window must be as large as this target.
void FrameTarget::resolveToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (colourTexture_ && copyReady_)
        copy_.draw(colourTexture_, width_, height_);
    else
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Every frame clears them again: a tiling GPU need not write the samples
    // and depth back to memory.
    if (canInvalidate_) {
        // Must come after the copy: the contents of fbo_ are undefined from here until they are
        // cleared or drawn again.
        const GLenum done[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, done);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

// The storage is made on the first call and reused until destroyBuffers drops it, so a target that
// keeps no frames has none.
void FrameTarget::keepWindowFrame() {
    if (!keptFbo_) {
        glGenFramebuffers(1, &keptFbo_);
        glGenRenderbuffers(1, &keptColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, keptColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColour_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_ = true;
}

bool FrameTarget::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!kept_) return false;
    width = width_;
    height = height_;
    std::vector<unsigned char> upsideDown(std::size_t(width_) * std::size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo_);
    // With an alignment of 8, a row 3 pixels wide would be padded from 12 to 16 bytes and overrun
    // the buffer, which has no room for padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures from the top.
    rgba.resize(upsideDown.size());
    // At a height of 3, the picture's row 0 comes from GL's row 2, and its row 2 from GL's row 0.
    const std::size_t row = std::size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(upsideDown.data() + std::size_t(height_ - 1 - y) * row, row, rgba.data() + std::size_t(y) * row);
    // The frame is opaque, whatever blending left in its alpha.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool FrameTarget::writePng(const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        error = "no frame has been kept (the window was not started to keep frames)";
        return false;
    }
    // The last argument is the distance in bytes between rows, which readPixels packs without
    // gaps.
    if (!stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform::gl
