// A fairway with an opening: the slab that remains around it, and under the
// real physics a ball rolled over the opening drops through it while one
// rolled beside it runs on over solid ground.
#include <optional>

#include "course/HoledFairway.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

using course::SlabPart;
using engine::Vec2;

float areaOf(const std::vector<SlabPart>& parts) {
    float area = 0;
    for (const SlabPart& p : parts) area += p.size.x * p.size.y;
    return area;
}

TEST(HoledFairwayParts, TheSlabAroundAnOpeningIsCoveredOnceAndTheOpeningLeftFree) {
    struct Case {
        const char* what;
        Vec2 opening, openingSize;
        std::size_t parts;
    };
    const Case cases[] = {
        {"in the middle", {0, 0}, {1, 1}, 4},
        {"off to one side", {1.4f, -2}, {1.2f, 0.8f}, 4},
        {"against the right edge", {1.9f, 0}, {1, 1}, 3},   // its right half would hang over the edge: clipped
        {"across the near end", {0, -3.5f}, {2, 1}, 3},
    };
    const Vec2 size{4.8f, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SlabPart> parts = course::partsAroundOpening(size, c.opening, c.openingSize);
        EXPECT_EQ(parts.size(), c.parts);
        // The opening as clipped to the slab.
        const Vec2 lo = glm::max(c.opening - c.openingSize / 2.0f, -size / 2.0f), hi = glm::min(c.opening + c.openingSize / 2.0f, size / 2.0f);
        EXPECT_NEAR(areaOf(parts), size.x * size.y - (hi.x - lo.x) * (hi.y - lo.y), 1e-4f);
        for (const SlabPart& p : parts) {
            const Vec2 pLo = p.centre - p.size / 2.0f, pHi = p.centre + p.size / 2.0f;
            const bool overlapsOpening = pLo.x < hi.x - 1e-4f && lo.x < pHi.x - 1e-4f && pLo.y < hi.y - 1e-4f && lo.y < pHi.y - 1e-4f;
            EXPECT_FALSE(overlapsOpening) << "a part at " << p.centre.x << ", " << p.centre.y;
            EXPECT_TRUE(pLo.x >= -size.x / 2 - 1e-4f && pHi.x <= size.x / 2 + 1e-4f && pLo.y >= -size.y / 2 - 1e-4f &&
                        pHi.y <= size.y / 2 + 1e-4f);
        }
    }
}

TEST(HoledFairwayParts, AnOpeningOutsideThePieceOrCuttingItInTwoDoesNotFit) {
    const Vec2 size{4.8f, 8};
    EXPECT_TRUE(course::openingFits(size, {0, 0}, {1, 1}));
    EXPECT_TRUE(course::openingFits(size, {1.9f, 0}, {1, 1})) << "a notch at the edge";
    EXPECT_FALSE(course::openingFits(size, {3, 0}, {1, 1})) << "beyond the edge";
    EXPECT_FALSE(course::openingFits(size, {0, 0}, {4.8f, 1})) << "across the whole width";
    EXPECT_FALSE(course::openingFits(size, {0, 0}, {0, 1})) << "of no width";
}

class HoledFairwayTest : public HoleFixture {
protected:
    // A holed fairway 4.8 x 8 along +z from z = -1 with a 1.2 m opening at
    // z = 3, and a catch floor 1.5 m below.
    void build() {
        CoursePiece holed;
        holed.kind = "holed";
        holed.at = {0, 0, 3};
        holed.size = {4.8f, 0.3f, 8};
        holed.opening = {0, 0};
        holed.openingSize = {1.2f, 1.2f};
        course({holed});
        ground("Catch Floor", {20, 0.2f, 20}, {0, -1.5f, 3});
        manager(3);
        ballRef = ball().ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }
};

TEST_F(HoledFairwayTest, ABallRolledOverTheOpeningDropsThroughAndOneBesideItRollsOn) {
    struct Case {
        const char* what;
        float x;
        bool dropsThrough;
    };
    for (const Case c : {Case{"over the opening", 0, true}, Case{"beside it", 1.5f, false}}) {
        SCOPED_TRACE(c.what);
        resetClassWide();
        e.objects.clearAll();
        build();
        theBall().transform().setPosition({c.x, ballRadius(), -0.5f});
        body().setVelocity({0, 0, 9});   // a few metres a second at the opening
        // Where the ball first sinks below the fairway's underside, if it does.
        std::optional<Vec3> fellAt;
        for (int i = 0; i < 240; ++i) {
            frames(1);
            const Vec3 p = theBall().transform().position();
            if (!fellAt && p.y < -0.3f) fellAt = p;
        }
        const Vec3 p = theBall().transform().position();
        if (c.dropsThrough) {
            ASSERT_TRUE(fellAt) << "still on top at " << p.z;
            EXPECT_GT(fellAt->z, 2.4f) << "through the opening, not off the fairway's end";
            EXPECT_LT(fellAt->z, 3.6f);
            EXPECT_LT(p.y, -1.0f) << "on the floor below";
        } else {
            EXPECT_FALSE(fellAt);
            EXPECT_NEAR(p.y, ballRadius(), 0.02f) << "still on the fairway";
            EXPECT_GT(p.z, 3.6f) << "past the opening";
        }
    }
}

TEST_F(HoledFairwayTest, BuildsAPartPerSideOfTheOpening) {
    build();
    const GameObject* piece = engine::find("Holed Fairway 0");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().children().size(), 4u);
    EXPECT_TRUE(engine::find("Holed Fairway 0 Part 3"));
}

TEST_F(HoledFairwayTest, APieceWhoseOpeningDoesNotFitIsLoggedAndSkipped) {
    CoursePiece outside;
    outside.kind = "holed";
    outside.size = {2, 0.3f, 2};
    outside.opening = {3, 0};
    course({outside});
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(logContains("the opening must lie inside the piece"));
    EXPECT_FALSE(engine::find("Holed Fairway 0"));
}

}  // namespace
}  // namespace holetest
