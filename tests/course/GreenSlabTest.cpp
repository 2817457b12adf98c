// A ball must never come to rest inside the green's slab, below the playing
// surface: not after hopping the cup and striking the end wall in Level 1,
// not after landing hard on the green, not after running into the cup's wall
// at a putting speed.
#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

constexpr float kTolerance = 0.005f;   // m: resting contact sinks the ball a hair into the surface

class GreenSlabTest : public HoleFixture {
protected:
    void loadLevelOne() {
        std::string error;
        ASSERT_TRUE(e.scenes.loadBuildList("default", error)) << error;
        ASSERT_TRUE(e.loadSceneNow("Level 1")) << e.lastLoadError();
        frames(1);
        if (engine::find("Controls Help")) click({640, 622});   // the help's "Start"
        ASSERT_TRUE(engine::find("ball(Clone)"));
        ballRef = engine::find("ball(Clone)")->ref();
        rigRef = engine::find("CamControl(Clone)")->ref();
    }

    // A walled lane with the green's cup at z = kCupZ and the end wall 3 m past it.
    static constexpr float kCupZ = 12;
    void lane() {
        auto piece = [](const std::string& kind, Vec3 at, Vec3 size) {
            CoursePiece p;
            p.kind = kind;
            p.at = at;
            p.size = size;
            return p;
        };
        auto wall = [](Vec3 from, Vec3 to) {
            CoursePiece p;
            p.kind = "wall";
            p.from = from;
            p.to = to;
            return p;
        };
        const float end = kCupZ + 3.12f;
        GameObject& o = e.objects.create("Lane");
        o.setActive(false);
        o.addComponent<Course>()->pieces = {piece("fairway", {0, 0, (kCupZ - 6) / 2}, {4.8f, 0.3f, kCupZ}),
                                            piece("green", {0, 0, kCupZ}, {4.8f, 0.3f, 6}), wall({-2.52f, 0, -3}, {-2.52f, 0, end}),
                                            wall({2.52f, 0, -3}, {2.52f, 0, end}), wall({-2.52f, 0, end}, {2.52f, 0, end})};
        o.setActive(true);
    }

    // Where a still ball may lie: on top of the course, or down in the cup.
    void expectOnTopOrInTheCup(Vec3 cup) {
        const Vec3 p = theBall().transform().position();
        const float fromCup = glm::length(Vec3{p.x - cup.x, 0, p.z - cup.z});
        if (fromCup < course::kCupRadius) return;
        EXPECT_GE(p.y, cup.y + ballRadius() - kTolerance) << "the ball lies below the playing surface, at (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
};

// Charges about 11 to 15: some drop in, some hop the cup and run into the end wall.
TEST_F(GreenSlabTest, NoChargeInLevelOneLeavesTheBallInsideTheGreen) {
    for (int chargeFrames = 73; chargeFrames <= 100; ++chargeFrames) {
        SCOPED_TRACE(chargeFrames);
        resetClassWide();
        loadLevelOne();
        tapAndFrame();
        frames(chargeFrames);
        tapAndFrame();
        for (int i = 0; i < 900 && GolfGameManager::playing; ++i) {
            frames(1);
            if (ballControl::speedX == 0 && ballControl::speedY == 0 && ballControl::speedZ == 0) break;
        }
        expectOnTopOrInTheCup(engine::find("Cup")->transform().position());
    }
}

// Steps too short for the swept test, long enough to carry the ball's centre
// through a thin surface: hard landings on the green, and runs into the far
// wall of the cup below its rim.
TEST_F(GreenSlabTest, ABallDrivenIntoTheGreenAtPuttingSpeedsStaysOutOfIt) {
    struct Case {
        const char* what;
        Vec3 start;       // the ball's centre
        Vec3 velocity;
    };
    // Just above the green; in the cup a little short of touching its far wall.
    const float onTop = ballRadius() + 0.0015f;
    const float nearWall = course::kCupRadius - ballRadius() - 0.0025f;
    const Case cases[] = {
        {"landing at 3.9 m/s", {0.9f, onTop, kCupZ + 1.8f}, {0, -3.9f, 0.9f}},
        {"landing at 4.8 m/s", {0.9f, onTop, kCupZ + 1.8f}, {0, -4.8f, 0.9f}},
        {"landing at 5.7 m/s by the end wall", {0, onTop, kCupZ + 2.95f}, {0, -5.7f, 1.5f}},
        {"into the cup's wall at 4.5 m/s near the rim", {0, -0.03f, kCupZ + nearWall}, {0, -2.7f, 4.5f}},
        {"into the cup's wall at 5.4 m/s", {0, -0.15f, kCupZ + nearWall - 0.015f}, {0, -2.7f, 5.4f}},
        {"into the cup's wall at 5.85 m/s", {0, -0.09f, kCupZ + nearWall - 0.015f}, {0, -2.7f, 5.85f}},
        {"into the cup's wall at 5.85 m/s, a little later", {0, -0.09f, kCupZ + nearWall}, {0, -2.7f, 5.85f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetClassWide();
        e.objects.clearAll();
        manager(3);
        lane();
        ballRef = ball().ref();
        theBall().transform().setPosition(c.start);
        frames(1);
        body().setVelocity(c.velocity);
        constexpr int kLimit = 240;   // long enough to settle; too short for the fall limit to put a lost ball back
        EXPECT_LT(untilStill(kLimit), kLimit) << "the ball never came to rest";
        expectOnTopOrInTheCup({0, 0, kCupZ});
    }
}

}  // namespace
}  // namespace holetest
