// Uploads a picture with its whole mipmap chain, each level made on the CPU
// by averaging 2x2 blocks of the one above. The software rasteriser makes
// glGenerateMipmap a draw per level, with its shader compiled on first use:
// tens of milliseconds a texture on the first frame of a hole, where this
// takes well under one.
#pragma once
#include <epoxy/gl.h>

#include <vector>

namespace platform::gl {

// `pixels` holds `channels` bytes a pixel (1 or 4), rows of `width` pixels
// without padding; premultiplied, where there is alpha, so the averages of
// cut-out edges stay clean. Uploads to the texture bound to GL_TEXTURE_2D.
void uploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height, const unsigned char* pixels);

// One level down: each pixel the mean of the (up to) 2x2 block above it.
std::vector<unsigned char> halved(const std::vector<unsigned char>& pixels, int channels, int width, int height);

}  // namespace platform::gl
