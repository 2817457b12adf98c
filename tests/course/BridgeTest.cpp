// A bridge with rails under the real physics and the game's ball: rolled
// along it, or into a rail, the ball crosses to the far bank; a bridge that
// ends over the gap lets it drop off the end.
#include "course/Bridge.h"
#include "course/CoursePieces.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

class BridgeTest : public HoleFixture {
protected:
    // A tee from z = -3 to 0, a bridge from z = 0 to 8 over an empty gap
    // laid 3 mm lower, and, if there is one, a far bank from z = 8 to 38
    // 3 mm lower again. The ball rests on the tee's end.
    void crossing(bool farBank) {
        e.objects.clearAll();
        resetClassWide();
        manager(10);
        std::vector<CoursePiece> pieces = {piece("fairway", {0, 0, -1.5f}, {1.2f, 0.3f, 3}), piece("bridge", {0, -0.003f, 4}, {1.2f, 0, 8})};
        if (farBank) pieces.push_back(piece("fairway", {0, -0.006f, 23}, {4.8f, 0.3f, 30}));
        course(pieces);
        ballRef = ball({0, 0, -0.5f}).ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }
};

TEST_F(BridgeTest, ABallCrossesBetweenTheRailsOrDropsOffAnOpenEnd) {
    struct Case {
        const char* name;
        Vec3 velocity;
        bool farBank;
        bool crosses;
    };
    for (const Case c : {Case{"straight along the deck", {0, 0, 18}, true, true},
                         Case{"glancing off the rails", {2, 0, 18}, true, true},
                         Case{"fast into a rail", {4, 0, 27}, true, true},
                         Case{"off the end over the gap", {0, 0, 18}, false, false}}) {
        SCOPED_TRACE(c.name);
        crossing(c.farBank);
        body().setVelocity(c.velocity);
        float lowest = 1, widest = 0, lowestOnDeck = 1;
        for (int i = 0; i < 300; ++i) {
            frames(1);
            const Vec3 p = theBall().transform().position();
            lowest = std::min(lowest, p.y);
            if (p.z > 0 && p.z < 8) {
                widest = std::max(widest, std::abs(p.x));
                lowestOnDeck = std::min(lowestOnDeck, p.y);
            }
        }
        const Vec3 end = theBall().transform().position();
        EXPECT_LT(widest, 0.6f - course::kDefaultRailThickness) << "between the rails";
        EXPECT_GT(lowestOnDeck, ballRadius() - 0.02f) << "on the deck all the way";
        if (c.crosses) {
            EXPECT_GT(end.z, 8.0f) << "over to the far bank";
            EXPECT_GT(lowest, ballRadius() - 0.02f) << "never fell";
        } else {
            EXPECT_LT(end.y, -1.0f) << "dropped off the end";
        }
    }
}

}  // namespace
}  // namespace holetest
