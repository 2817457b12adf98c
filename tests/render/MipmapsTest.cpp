// The mipmap levels made on the CPU: each pixel the mean of the block above
// it, odd sides keeping their last row or column, down to one pixel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/Mipmaps.h"

namespace {

using Pixels = std::vector<unsigned char>;

struct HalvedCase {
    const char* what;
    int channels, width, height;
    Pixels above, below;
};

TEST(MipmapsTest, EachPixelIsTheRoundedMeanOfTheBlockAboveIt) {
    const HalvedCase cases[] = {
        {"a 2x2 grey block", 1, 2, 2, {0, 100, 200, 101}, {100}},
        {"rounds to nearest", 1, 2, 2, {0, 0, 0, 2}, {1}},
        {"channels stay apart", 4, 2, 1, {255, 0, 10, 255, 0, 255, 20, 255}, {128, 128, 15, 255}},
        {"an odd width drops the last column", 1, 3, 2, {10, 20, 99, 30, 40, 99}, {25}},
        {"a one-pixel-high picture halves along its width", 1, 4, 1, {0, 40, 80, 120}, {20, 100}},
        {"a one-pixel-wide picture halves along its height", 1, 1, 2, {50, 150}, {100}},
    };
    for (const HalvedCase& c : cases)
        EXPECT_EQ(platform::gl::halved(c.above, c.channels, c.width, c.height), c.below) << c.what;
}

}  // namespace
