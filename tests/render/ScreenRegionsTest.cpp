// An object drawn in parts must still be drawn whole, once, and each part
// must run every effect that shows on it: a missed pixel is a hole in the
// course, a missed effect a light or shadow cut off at a straight line.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gl/ScreenRegions.h"

namespace {

using platform::gl::PixelRect;

long long areaOf(const PixelRect& r) { return r.empty() ? 0 : (long long)(r.x1 - r.x0) * (r.y1 - r.y0); }

// The parts lie in the area, overlap nowhere and add up to it; an effect's
// bit is set exactly on the parts it covers, and the others it misses.
void expectSoundSplit(const PixelRect& area, const std::vector<PixelRect>& effects, int count,
                      const platform::gl::ScreenRegions& parts, const char* name) {
    long long total = 0;
    for (int i = 0; i < count; ++i) {
        const PixelRect& r = parts[i].rect;
        EXPECT_FALSE(r.empty()) << name << ", part " << i;
        EXPECT_TRUE(area.contains(r)) << name << ", part " << i;
        total += areaOf(r);
        for (int j = 0; j < i; ++j)
            EXPECT_TRUE(platform::gl::intersection(r, parts[j].rect).empty()) << name << ": parts " << j << " and " << i << " overlap";
        for (std::size_t e = 0; e < effects.size(); ++e) {
            const bool on = (parts[i].effects >> e) & 1;
            if (on) {
                EXPECT_TRUE(effects[e].contains(r)) << name << ": effect " << e << " on part " << i << " beyond its edge";
            } else {
                EXPECT_TRUE(platform::gl::intersection(r, effects[e]).empty()) << name << ": effect " << e << " left off part " << i;
            }
        }
    }
    EXPECT_EQ(total, areaOf(area)) << name;
}

TEST(ScreenRegionsTest, SplitTilesTheAreaAndGivesEachPartItsEffects) {
    const PixelRect area{100, 50, 500, 350};
    const struct {
        const char* name;
        std::vector<PixelRect> effects;
        int parts;
    } cases[] = {
        {"no effect", {}, 1},
        {"one effect inside", {{200, 100, 300, 200}}, 5},
        {"effect over the whole area", {{0, 0, 800, 600}}, 1},
        {"effect beside the area", {{600, 50, 700, 350}}, 1},
        {"effect across the left edge", {{0, 100, 200, 200}}, 4},
        {"effect over the bottom strip", {{0, 0, 800, 120}}, 2},
        {"two overlapping effects", {{150, 100, 300, 250}, {250, 150, 400, 300}}, 0},
        {"the same effect twice", {{200, 100, 300, 200}, {200, 100, 300, 200}}, 5},
    };
    platform::gl::ScreenRegions parts{};
    for (const auto& c : cases) {
        const int n = platform::gl::splitByEffects(area, c.effects, parts);
        if (c.parts > 0) {
            EXPECT_EQ(n, c.parts) << c.name;
        }
        expectSoundSplit(area, c.effects, n, parts, c.name);
    }
    EXPECT_EQ(platform::gl::splitByEffects(PixelRect{}, cases[1].effects, parts), 0) << "an empty area has no parts";
}

TEST(ScreenRegionsTest, SplitHoldsForAsManyEffectsAsItTakes) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 640);
    const PixelRect area{40, 30, 600, 450};
    platform::gl::ScreenRegions parts{};
    for (int round = 0; round < 200; ++round) {
        std::vector<PixelRect> effects;
        for (int e = 0; e < platform::gl::kMaxRegionEffects; ++e) {
            const int x = coordinate(random), y = coordinate(random);
            effects.push_back({x, y, x + coordinate(random) / 2, y + coordinate(random) / 2});
        }
        const int n = platform::gl::splitByEffects(area, effects, parts);
        ASSERT_LE(n, platform::gl::kMaxScreenRegions);
        expectSoundSplit(area, effects, n, parts, "random effects");
    }
}

TEST(ScreenRegionsTest, ScreenRectOfABoxIsItsProjectedOutlineGrownToWholePixels) {
    const engine::Mat4 identity{1};
    // Clip space is the view here: x in [-0.5, 0.5] is the middle half of 100 pixels.
    EXPECT_EQ(platform::gl::screenRectOf(platform::gl::boxCorners({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.2f}), identity, 100, 50),
              (PixelRect{24, 11, 76, 39}));
    EXPECT_EQ(platform::gl::screenRectOf(platform::gl::boxCorners({0.9f, -2, 0}, {3, 2, 0}), identity, 100, 50), (PixelRect{94, 0, 100, 50}))
        << "cut to the view";
    EXPECT_TRUE(platform::gl::screenRectOf(platform::gl::boxCorners({2, 2, 0}, {3, 3, 0}), identity, 100, 50).empty()) << "off screen";

    // Through a perspective camera at the origin looking down -z, a box
    // shows as far as its part in front of the near plane reaches.
    const engine::Mat4 perspective = glm::perspective(1.0f, 2.0f, 0.1f, 100.0f);
    EXPECT_EQ(platform::gl::screenRectOf(platform::gl::boxCorners({-1, -1, -5}, {1, 1, 1}), perspective, 100, 50), (PixelRect{0, 0, 100, 50}))
        << "around the eye";
    const PixelRect beside = platform::gl::screenRectOf(platform::gl::boxCorners({2, -0.1f, -5}, {3, 0.1f, 1}), perspective, 100, 50);
    EXPECT_TRUE((PixelRect{60, 0, 100, 50}).contains(beside) && beside.x0 > 60 && beside.x1 == 100)
        << "beside the eye: " << beside.x0 << "," << beside.y0 << " " << beside.x1 << "," << beside.y1;
    EXPECT_TRUE(platform::gl::screenRectOf(platform::gl::boxCorners({-1, -1, 1}, {1, 1, 3}), perspective, 100, 50).empty()) << "behind the eye";
    const PixelRect ahead = platform::gl::screenRectOf(platform::gl::boxCorners({-1, -1, -12}, {1, 1, -10}), perspective, 100, 50);
    EXPECT_TRUE((PixelRect{30, 10, 70, 40}).contains(ahead)) << ahead.x0 << "," << ahead.y0 << " " << ahead.x1 << "," << ahead.y1;
    EXPECT_TRUE(ahead.contains(PixelRect{45, 20, 55, 30}));
}

TEST(ScreenRegionsTest, WorldBoxesFollowTheModelMatrixAndMeetWhereTheyOverlap) {
    using platform::gl::WorldBox;
    const engine::Mat4 model = glm::translate(engine::Mat4{1}, engine::Vec3(10, 0, 0)) * glm::scale(engine::Mat4{1}, engine::Vec3(2));
    const WorldBox placed = platform::gl::boundsOf(platform::gl::placedBoxCorners({-1, -1, -1}, {1, 1, 1}, model));
    EXPECT_EQ(placed.min, engine::Vec3(8, -2, -2));
    EXPECT_EQ(placed.max, engine::Vec3(12, 2, 2));

    const WorldBox shared = platform::gl::intersection(placed, WorldBox{{11, 1, -5}, {20, 5, 5}});
    EXPECT_EQ(shared.min, engine::Vec3(11, 1, -2));
    EXPECT_EQ(shared.max, engine::Vec3(12, 2, 2));
    EXPECT_TRUE(platform::gl::intersection(placed, WorldBox{{13, 0, 0}, {14, 1, 1}}).empty()) << "apart along x only";
    EXPECT_TRUE(WorldBox{}.empty());
}

}  // namespace
