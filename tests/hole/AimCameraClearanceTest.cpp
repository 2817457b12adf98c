// The aim camera against walls: drawn in on the ball's side of a wall or a
// corner with its aim unchanged, out again once the ball has left, quickly
// in and slowly out, the same way at any frame rate.
#include <algorithm>

#include "course/CourseBuilder.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "hole/SceneNames.h"

namespace holetest {
namespace {

// A board as the course builds it, facing the ball along `facing`
// (horizontal), its face off the ball's surface by so many ball radii and
// so many times the camera's reach behind the ball on the rig.
struct Wall {
    Vec3 facing;
    float gapInRadii = 0;
    float gapInReaches = 0;
};

class AimCameraClearanceTest : public HoleFixture {
protected:
    // The ball at rest at the origin of a wide field, the rig on it aimed
    // along `yaw`, and the walls around it. No frame has run yet.
    void setUp(float yaw, std::initializer_list<Wall> walls) {
        e.objects.clearAll();
        resetClassWide();
        manager(3);
        ground("Field", {40, 0.2f, 40}, {0, 0, 0});
        // The pivot takes the ball's rotation before its first frame.
        const engine::Quat turned = engine::math::euler({0, yaw, 0});
        ballRef = fromTemplate("ball", {0, ballRadius(), 0}, turned).ref();
        rigRef = rig(theBall().transform().position()).ref();
        aim(yaw);
        authored = camera().transform().localPosition;
        authoredForward = camera().transform().forward();
        walls_.assign(walls.begin(), walls.end());
        int n = 0;
        for (const Wall& w : walls_) addWall(w, "Wall " + std::to_string(n++));
    }

    void addWall(const Wall& w, const std::string& name) {
        const float t = course::kDefaultWallThickness, h = course::kDefaultWallHeight, across = 4;
        const Vec3 middle = ballCentre() - w.facing * (ballRadius() + gap(w) + t / 2);
        const Vec3 size = std::abs(w.facing.x) > 0.5f ? Vec3{t, h, across} : Vec3{across, h, t};
        ground(name, size, {middle.x, h, middle.z}, "Untagged", scene::layers::kWall);
    }

    float gap(const Wall& w) { return w.gapInRadii * ballRadius() + w.gapInReaches * reach(); }
    // How far behind the ball the rig puts the camera, horizontally.
    float reach() { return glm::length(engine::Vec2{authored.x, authored.z}); }

    GameObject& camera() { return *engine::findWithTag("ballCam"); }
    Vec3 eye() { return camera().transform().position(); }
    Vec3 ballCentre() { return theBall().transform().position(); }
    float authoredDistance() { return glm::length(authored - Vec3{0, ballRadius(), 0}); }

    // A ray from the camera to the ball's centre that meets a wall on the way.
    bool wallBetween() {
        const Vec3 toBall = ballCentre() - eye();
        return bool(e.physics.raycast(eye(), toBall, glm::length(toBall), 1 << scene::layers::kWall));
    }
    // How far in front of the wall's face, on the ball's side, the camera is.
    float inFront(const Wall& w) { return glm::dot(eye() - (ballCentre() - w.facing * (ballRadius() + gap(w))), w.facing); }
    // How far along its line from the top of the ball to its place on the rig.
    float alongLine() { return glm::length(camera().transform().localPosition - Vec3{0, ballRadius(), 0}); }
    // The camera's distance from the line from the top of the ball to its place on the rig.
    float offLine() {
        const Vec3 start{0, ballRadius(), 0};
        const Vec3 line = glm::normalize(authored - start);
        const Vec3 p = camera().transform().localPosition - start;
        return glm::length(p - line * glm::dot(p, line));
    }

    void moveBallTo(Vec3 at) {
        body().setVelocity({0, 0, 0});
        theBall().transform().setPosition(at);
    }

    Vec3 authored{0, 0, 0}, authoredForward{0, 0, 1};
    std::vector<Wall> walls_;
};

// The ball at the origin aimed along `yaw`, with walls about it.
struct Setting {
    const char* why;
    float yaw;
    std::initializer_list<Wall> walls;
};

const Vec3 kBehind{0, 0, 1};    // a wall at -z, behind the ball aimed along +z, faces +z
const Vec3 kLeft{1, 0, 0};      // a wall at -x faces +x

TEST_F(AimCameraClearanceTest, AgainstAWallOrInACornerTheCameraComesInOnTheBallsSideWithItsAimUnchanged) {
    const Setting cases[] = {
        {"the ball against the wall behind it", 0, {{kBehind, 0}}},
        {"the ball a little way off the wall behind it", 0, {{kBehind, 1.5f}}},
        {"the ball in a corner, aimed out of it", 45, {{kBehind, 0}, {kLeft, 0}}},
        {"the ball in a corner, aimed along one wall", 0, {{kBehind, 0}, {kLeft, 0}}},
        {"the ball against a side wall, aimed a little away from it", 20, {{kLeft, 0}}},
    };
    for (const Setting& c : cases) {
        SCOPED_TRACE(c.why);
        setUp(c.yaw, c.walls);
        ASSERT_TRUE(wallBetween()) << "the rig's own place is behind the wall";
        frames(30);
        EXPECT_FALSE(wallBetween());
        for (const Wall& w : walls_) EXPECT_GT(inFront(w), 0) << "on the ball's side of every wall";
        EXPECT_NEAR(glm::length(camera().transform().forward() - authoredForward), 0, 1e-5f) << "the aim is the rig's";
        EXPECT_LT(offLine(), 1e-4f) << "only its distance along the line changes";
        EXPECT_LT(alongLine(), authoredDistance() * 0.5f);
        EXPECT_GE(glm::length(eye() - ballCentre()), ballRadius() * 0.999f) << "never inside the ball";
    }
}

TEST_F(AimCameraClearanceTest, AWallBesideTheAimOrBeyondTheBallLeavesTheCameraWhereTheRigPutsIt) {
    const Setting cases[] = {
        {"the ball against a side wall, aimed along it", 0, {{kLeft, 0}}},
        {"the ball against a wall in front", 180, {{kBehind, 0}}},
        {"the ball well off the wall behind it", 0, {{kBehind, 0, 2}}},
    };
    for (const Setting& c : cases) {
        SCOPED_TRACE(c.why);
        setUp(c.yaw, c.walls);
        frames(30);
        EXPECT_FALSE(wallBetween());
        EXPECT_EQ(camera().transform().localPosition, authored);
    }
}

TEST_F(AimCameraClearanceTest, TheCameraComesInQuicklyAndGoesBackOutSlowlyOnceTheBallHasLeftTheWall) {
    setUp(0, {{kBehind, 0, 2}});
    frames(1);
    ASSERT_EQ(camera().transform().localPosition, authored);
    // The ball is put against the wall behind it: in within a fifth of a second.
    moveBallTo(ballCentre() - Vec3{0, 0, 2 * reach()});
    frames(1);
    const float firstFrame = alongLine();
    EXPECT_LT(firstFrame, authoredDistance()) << "on its way in at once";
    EXPECT_GT(firstFrame, authoredDistance() * 0.5f) << "not in one jump";
    frames(11);
    EXPECT_FALSE(wallBetween());
    const float in = alongLine();

    // Out in the open again: slowly back to the rig's place, all the way.
    moveBallTo(ballCentre() + Vec3{0, 0, 2 * reach()});
    frames(1);
    EXPECT_GT(alongLine(), in);
    EXPECT_LT(alongLine() - in, (authoredDistance() - in) * 0.1f) << "eases out, no jump";
    frames(30);
    EXPECT_LT(alongLine(), authoredDistance() * 0.9f) << "still on its way out after half a second";
    frames(300);
    EXPECT_EQ(camera().transform().localPosition, authored);
    EXPECT_NEAR(glm::length(camera().transform().forward() - authoredForward), 0, 1e-5f);
}

TEST_F(AimCameraClearanceTest, TheCameraTakesTheSamePathAtThirtyAndAHundredAndTwentyFramesASecond) {
    // The camera's distance along its line at every thirtieth of a second:
    // in for half a second against the wall, then out for two seconds.
    auto path = [this](int framesPerSecond) {
        setUp(0, {{kBehind, 0, 2}});
        const float dt = 1.0f / float(framesPerSecond);
        const int perSample = framesPerSecond / 30;
        frames(1, dt);
        std::vector<float> samples;
        moveBallTo(ballCentre() - Vec3{0, 0, 2 * reach()});
        for (int i = 0; i < 15; ++i) {
            frames(perSample, dt);
            samples.push_back(alongLine());
        }
        moveBallTo(ballCentre() + Vec3{0, 0, 2 * reach()});
        for (int i = 0; i < 60; ++i) {
            frames(perSample, dt);
            samples.push_back(alongLine());
        }
        return samples;
    };
    const std::vector<float> slow = path(30), fast = path(120);
    ASSERT_EQ(slow.size(), fast.size());
    for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_NEAR(slow[i], fast[i], authoredDistance() * 0.01f) << "sample " << i;
    EXPECT_LT(*std::min_element(slow.begin(), slow.end()), authoredDistance() * 0.5f) << "it did come in";
}

TEST_F(AimCameraClearanceTest, TheCameraStaysUpWhileTheBallDropsIntoTheCup) {
    // A green alone, so that nothing fills the cup below it; the ball rolls
    // slowly into the cup from behind, the camera behind the ball.
    manager(3);
    CoursePiece green;
    green.kind = "green";
    green.size = {1.6f, 0.1f, 3};
    course({green});
    ballRef = ball({0, 0, -(course::kCupRadius + 3 * ballRadius())}).ref();
    rigRef = rig(theBall().transform().position()).ref();
    authored = camera().transform().localPosition;
    frames(1);
    body().setVelocity({0, 0, 2});
    for (int i = 0; i < 600 && GolfGameManager::playing; ++i) {
        frames(1);
        ASSERT_EQ(camera().transform().localPosition, authored) << "frame " << i;
    }
    EXPECT_TRUE(GolfGameManager::isInHole) << "the ball went in";
    EXPECT_LT(theBall().transform().position().y, 0);
}

}  // namespace
}  // namespace holetest
