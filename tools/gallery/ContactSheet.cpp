// Lays pictures out on one page, row by row, each shrunk to one cell by
// averaging the pixels that fall in each of the cell's: the gallery's
// contact sheet of every hole's overview and first view.
//   pocketputt_contact_sheet OUT.png COLUMNS CELL_WIDTH CELL_HEIGHT IN.png...
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 3;
constexpr int kGap = 6;
constexpr unsigned char kBackground[kChannels] = {31, 42, 68};

struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    unsigned char* at(int x, int y) { return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * kChannels]; }
};

// The picture shrunk into the w x h cell at (left, top), each cell pixel the
// mean of the source pixels under it.
void drawShrunk(Page& page, const unsigned char* src, int sw, int sh, int left, int top, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
            long sum[kChannels] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < kChannels; ++c) sum[c] += src[(std::size_t(sy) * std::size_t(sw) + std::size_t(sx)) * kChannels + std::size_t(c)];
            const long n = long(y1 - y0) * long(x1 - x0);
            unsigned char* out = page.at(left + x, top + y);
            for (int c = 0; c < kChannels; ++c) out[c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS CELL_WIDTH CELL_HEIGHT IN.png...\n", argv[0]);
        return 2;
    }
    const int columns = std::atoi(argv[2]), cellW = std::atoi(argv[3]), cellH = std::atoi(argv[4]);
    if (columns <= 0 || cellW <= 0 || cellH <= 0) {
        std::fprintf(stderr, "%s: COLUMNS, CELL_WIDTH and CELL_HEIGHT must be positive\n", argv[0]);
        return 2;
    }
    const int count = argc - 5, rows = (count + columns - 1) / columns;
    Page page;
    page.width = columns * cellW + (columns + 1) * kGap;
    page.height = rows * cellH + (rows + 1) * kGap;
    page.pixels.resize(std::size_t(page.width) * std::size_t(page.height) * kChannels);
    for (std::size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = kBackground[i % kChannels];
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0, n = 0;
        unsigned char* picture = stbi_load(argv[5 + i], &w, &h, &n, kChannels);
        if (!picture) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[5 + i], stbi_failure_reason());
            ++failed;
            continue;
        }
        const int left = kGap + (i % columns) * (cellW + kGap), top = kGap + (i / columns) * (cellH + kGap);
        drawShrunk(page, picture, w, h, left, top, cellW, cellH);
        stbi_image_free(picture);
    }
    if (!stbi_write_png(argv[1], page.width, page.height, kChannels, page.pixels.data(), page.width * kChannels)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
