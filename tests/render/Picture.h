// A screenshot read back for the window tests: pixels, colours near a point.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int saturation() const;              // max channel minus min channel
    std::string text() const;
};

class Picture {
public:
    bool load(const std::filesystem::path& png);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;          // pixels from the top-left
    Rgb meanAround(int x, int y, int radius) const;
    int distinctColours() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> rgba_;
};

// True when a window can be opened (an X display is set).
bool haveDisplay();

}  // namespace rendertest
