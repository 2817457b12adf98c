// A bridge with rails under the real physics and the game's ball: rolled
// along it, or into a rail, the ball crosses to the far bank, over a
// rocking bridge too; a bridge that ends over the gap lets it drop off the
// end; a rocking bridge carries a rolling ball towards its low rail and
// keeps it on, at every frame rate.
#include "course/Bridge.h"
#include "course/CoursePieces.h"
#include "course/RockingBridge.h"
#include "engine/Lookups.h"
#include "engine/Time.h"
#include "hole/ObstacleMotion.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

class BridgeTest : public HoleFixture {
protected:
    // A tee from z = -3 to 0, a bridge from z = 0 to 8 over an empty gap
    // laid 3 mm lower, and, if there is one, a far bank from z = 8 to 38
    // 3 mm lower again. The ball rests on the tee's end.
    void crossing(bool farBank, const std::string& kind = "bridge", Vec3 ballAt = {0, 0, -0.5f}, float dt = 1.0f / 60) {
        e.objects.clearAll();
        resetClassWide();
        manager(10);
        std::vector<CoursePiece> pieces = {piece("fairway", {0, 0, -1.5f}, {1.2f, 0.3f, 3}), piece(kind, {0, -0.003f, 4}, {1.2f, 0, 8})};
        if (farBank) pieces.push_back(piece("fairway", {0, -0.006f, 23}, {4.8f, 0.3f, 30}));
        course(pieces);
        ballRef = ball(ballAt).ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1, dt);
    }
};

TEST_F(BridgeTest, ABallCrossesBetweenTheRailsOrDropsOffAnOpenEnd) {
    struct Case {
        const char* name;
        Vec3 velocity;
        bool farBank;
        bool crosses;
        const char* kind = "bridge";
    };
    for (const Case c : {Case{"straight along the deck", {0, 0, 18}, true, true},
                         Case{"straight along a rocking deck", {0, 0, 18}, true, true, "rocking"},
                         Case{"glancing off the rails", {2, 0, 18}, true, true},
                         Case{"fast into a rail", {4, 0, 27}, true, true},
                         Case{"off the end over the gap", {0, 0, 18}, false, false}}) {
        SCOPED_TRACE(c.name);
        crossing(c.farBank, c.kind);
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
        EXPECT_GT(lowestOnDeck, 0.0f) << "on the deck all the way";
        if (c.crosses) {
            EXPECT_GT(end.z, 8.0f) << "over to the far bank";
            EXPECT_GT(lowest, 0.0f) << "never fell";
        } else {
            EXPECT_LT(end.y, -1.0f) << "dropped off the end";
        }
    }
}

struct FrameRate {
    const char* name;
    float dt;
};

// Rocked 10 degrees either way every 4 s, a ball rolled along the deck while
// it leans over is carried off the middle towards the low rail, and stays on.
TEST_F(BridgeTest, ARockingBridgeCarriesARollingBallTowardsItsLowRailAndKeepsItOn) {
    for (const FrameRate rate : {FrameRate{"60 a second", 1.0f / 60}, FrameRate{"30 a second", 1.0f / 30}, FrameRate{"10 a second", 0.1f}}) {
        SCOPED_TRACE(rate.name);
        crossing(true, "rocking", {0, -0.003f, 0.5f}, rate.dt);
        ObstacleMotion* rocking = engine::findObjectOfType<ObstacleMotion>();
        ASSERT_TRUE(rocking);
        rocking->phase = 0.2f - float(engine::time().time) / rocking->period;
        rocking->poseAt(engine::time().time + rate.dt);
        body().setVelocity({0, 0, 8});
        float widest = 0, lowest = 1;
        for (int i = 0, n = int(3 / rate.dt + 0.5f); i < n; ++i) {
            frames(1, rate.dt);
            const Vec3 p = theBall().transform().position();
            widest = std::max(widest, std::abs(p.x));
            lowest = std::min(lowest, p.y);
        }
        EXPECT_GT(widest, 0.15f) << "carried towards a rail";
        EXPECT_LT(widest, 0.6f - course::kDefaultRailThickness) << "held by the rails";
        EXPECT_GT(lowest, 0.0f) << "never fell off";
    }
}

}  // namespace
}  // namespace holetest
