// A screenshot read back for the window tests: pixels, colours near a point.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int saturation() const;              // max channel minus min channel
    int differenceFrom(Rgb o) const;     // the largest of the three channels' differences
    std::string text() const;
};

// A colour of channels from 0 to 1 as an 8-bit window stores it.
Rgb rgbOf(float r, float g, float b);

class Picture {
public:
    bool load(const std::filesystem::path& png);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;          // pixels from the top-left
    int alphaAt(int x, int y) const;     // 0 (see-through) to 255
    Rgb meanAround(int x, int y, int radius) const;
    int distinctColours() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> rgba_;
};

// True when a window can be opened (an X display is set).
bool haveDisplay();

}  // namespace rendertest
