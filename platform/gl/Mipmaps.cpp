#include "platform/gl/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

namespace {

// The level below `above` into `out`, sized by the caller. The inner pixels
// read their 2x2 block directly; only a last odd row or column clamps.
void halveInto(const unsigned char* above, int channels, int width, int height, unsigned char* out) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    const std::size_t c = std::size_t(channels), rowBytes = std::size_t(width) * c;
    for (int y = 0; y < h; ++y) {
        const unsigned char* top = above + std::size_t(std::min(2 * y, height - 1)) * rowBytes;
        const unsigned char* bottom = above + std::size_t(std::min(2 * y + 1, height - 1)) * rowBytes;
        unsigned char* dst = out + std::size_t(y) * std::size_t(w) * c;
        // A side of one pixel reads its only pixel twice.
        const std::size_t step = width > 1 ? c : 0;
        for (int x = 0; x < w; ++x) {
            const std::size_t left = std::size_t(2 * x) * c;
            for (std::size_t k = 0; k < c; ++k) {
                const unsigned sum = unsigned(top[left + k]) + top[left + step + k] + bottom[left + k] + bottom[left + step + k];
                dst[std::size_t(x) * c + k] = (unsigned char)((sum + 2) / 4);
            }
        }
    }
}

}  // namespace

std::vector<unsigned char> halved(const std::vector<unsigned char>& pixels, int channels, int width, int height) {
    std::vector<unsigned char> out(std::size_t(std::max(width / 2, 1)) * std::size_t(std::max(height / 2, 1)) * std::size_t(channels));
    halveInto(pixels.data(), channels, width, height, out.data());
    return out;
}

void uploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height, const unsigned char* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Each level is made from the one above into the other of two buffers,
    // which the first level down sizes for all the rest.
    std::vector<unsigned char> levels[2];
    const unsigned char* above = pixels;
    for (int level = 1; width > 1 || height > 1; ++level) {
        std::vector<unsigned char>& below = levels[level % 2];
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        below.resize(std::size_t(w) * std::size_t(h) * std::size_t(channels));
        halveInto(above, channels, width, height, below.data());
        glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, below.data());
        above = below.data();
        width = w;
        height = h;
    }
}

}  // namespace platform::gl
