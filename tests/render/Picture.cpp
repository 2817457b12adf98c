/*
 * Decodes a PNG into a flat array of RGBA bytes, row by row from the top, and answers colour
 * questions about it for the window tests. Pixel lookups clamp their coordinates to the picture,
 * so a sample near an edge needs no bounds check by the caller. They need a successful load first,
 * since an empty picture has no pixel to clamp to.
 */
#include "render/Picture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace rendertest {

int Rgb::saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
int Rgb::differenceFrom(Rgb o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
// Adding 0.5 before the cut to int rounds to nearest: 0.5 becomes 128, not 127. Nothing clamps, so
// keep the input within 0 to 1.
Rgb rgbOf(float r, float g, float b) { return {int(r * 255 + 0.5f), int(g * 255 + 0.5f), int(b * 255 + 0.5f)}; }
std::string Rgb::text() const { return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")"; }

bool Picture::load(const std::filesystem::path& png) {
    int comp = 0;
    // The final 4 forces four channels whatever the file holds, which the index arithmetic below
    // depends on.
    unsigned char* data = stbi_load(png.string().c_str(), &width_, &height_, &comp, 4);
    if (!data) return false;
    rgba_.assign(data, data + std::size_t(width_) * std::size_t(height_) * 4);
    stbi_image_free(data);
    return true;
}

Rgb Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const unsigned char* p = rgba_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

int Picture::alphaAt(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return rgba_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + 3];
}

// Averages a square of 2 * radius + 1 pixels a side, 25 pixels for radius 2. Past an edge, the
// clamped border pixels count again. The division drops the fraction.
Rgb Picture::meanAround(int x, int y, int radius) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Rgb c = at(x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

int Picture::distinctColours() const {
    std::set<unsigned> seen;
    // Packs red, green and blue into one number as the set's key; alpha is left out.
    for (std::size_t i = 0; i + 3 < rgba_.size(); i += 4) seen.insert(unsigned(rgba_[i]) << 16 | unsigned(rgba_[i + 1]) << 8 | rgba_[i + 2]);
    return int(seen.size());
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

}  // namespace rendertest
