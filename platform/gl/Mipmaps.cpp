#include "platform/gl/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

std::vector<unsigned char> halved(const std::vector<unsigned char>& pixels, int channels, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<unsigned char> out(std::size_t(w) * std::size_t(h) * std::size_t(channels));
    auto at = [&](int x, int y, int c) {
        return unsigned(pixels[(std::size_t(std::min(y, height - 1)) * std::size_t(width) + std::size_t(std::min(x, width - 1))) * std::size_t(channels) + std::size_t(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // A side of one pixel reads its only pixel twice.
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * std::size_t(channels) + std::size_t(c)] = (unsigned char)((sum + 2) / 4);
            }
    return out;
}

void uploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height, std::vector<unsigned char> pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE, pixels.data());
        if (width == 1 && height == 1) break;
        pixels = halved(pixels, channels, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

}  // namespace platform::gl
