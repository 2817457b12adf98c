// The aim pivot (following, turning, the shadow mask) and the aim arrow.
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "hole/arrow.h"

namespace holetest {
namespace {

// Checks how the aim pivot and the aim arrow answer to input, to the ball and to the state of the
// hole. Input goes to the pivot as a SetDeltaMouseX message, and the result is read back after
// some frames as a yaw, a position, a projector mask or a material name. The state of the hole
// sits in class-wide values such as GolfGameManager::playing and shotsLeft, so a test that builds
// several scenes must reset those as well as clear the objects.
class AimRigTest : public HoleFixture {
protected:
    AimRigTest() { presenter = &drawsNothing; }
    float yaw() { return theRig().transform().eulerAngles().y; }
    int shadowMask() { return engine::find("Shadow")->getComponent<engine::Projector>()->ignoreLayers; }
    // Tells shown from hidden by the material's name, not by whether the renderer is enabled, so
    // the arrow object and its renderer must exist in both states.
    bool arrowShown() {
        auto* r = engine::find("Aim Arrow")->getComponent<engine::MeshRenderer>();
        return r->material().name == "AimArrow";
    }
};

TEST_F(AimRigTest, SixtyFramesFullyRightTurnTheAimNinetyDegreesAtAnyFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        SCOPED_TRACE(dt);
        // Class-wide values outlive the scene, so both they and the objects are cleared before the
        // next frame rate is tried.
        resetClassWide();
        e.objects.clearAll();
        flatHole(3);
        const float before = yaw();
        for (int i = 0; i < 60; ++i) {
            engine::sendMessage(theRig(), "SetDeltaMouseX", 1.0f);
            frames(1, dt);
        }
        EXPECT_NEAR(engine::math::deltaAngle(before, yaw()), 90, 0.01f);
    }
}

TEST_F(AimRigTest, ThePivotDoesNotTurnBeforeTheFirstInputAndKeepsTheLastOne) {
    flatHole(3);
    frames(10);
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    engine::sendMessage(theRig(), "SetDeltaMouseX", -0.5f);
    // Full input turns 90 degrees in 60 frames, or 1.5 a frame; half input to the left for ten
    // frames gives 10 * -0.75 = -7.5.
    frames(10);
    EXPECT_NEAR(engine::math::deltaAngle(0, yaw()), -7.5f, 0.01f) << "the last input keeps turning";
}

TEST_F(AimRigTest, ThePivotTakesTheBallsRotationAndFollowsOnlyWhilePlaying) {
    manager(3);
    ground("Field", {40, 0.2f, 40}, {0, 0, 0});
    ballRef = fromTemplate("ball", {0, ballRadius(), 0}, engine::math::euler({0, 45, 0})).ref();
    // The pivot starts well away from the ball, so matching positions after one frame prove that
    // it moved there.
    rigRef = rig({5, 1, 5}).ref();
    frames(1);
    EXPECT_NEAR(yaw(), 45, 0.01f);
    EXPECT_NEAR(glm::length(theRig().transform().position() - theBall().transform().position()), 0, 1e-3f);
    body().setVelocity({0, 0, 2});
    frames(20);
    EXPECT_NEAR(theRig().transform().position().z, theBall().transform().position().z, 0.05f);
    GolfGameManager::playing = false;
    const Vec3 stayed = theRig().transform().position();
    engine::sendMessage(theRig(), "SetDeltaMouseX", 1.0f);
    frames(20);
    EXPECT_EQ(theRig().transform().position(), stayed);
    EXPECT_NEAR(yaw(), 45, 0.01f) << "no turning after the hole";
}

TEST_F(AimRigTest, WithoutABallThePivotStaysPut) {
    manager(3);
    rigRef = rig({1, 2, 3}).ref();
    frames(5);
    EXPECT_EQ(theRig().transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(AimRigTest, TheShadowFallsOnOutOfCourseGroundOnlyAboveIt) {
    manager(3);
    ground("Field", {2, 0.2f, 2}, {0, 0, 0});
    ground("Rough", {2, 0.2f, 2}, {0, 0, 3}, "terrain", 10);
    ground("Terrain", {2, 0.2f, 2}, {0, 0, 6}, "Untagged", 10);
    rigRef = rig({0, 0.5f, 0}).ref();
    frames(1);
    struct Case {
        Vec3 at;
        int mask;
    };
    // The order matters. The grounds cover z -1 to 1, 2 to 4 and 5 to 7, so z 20 and z 30 have
    // nothing below and must repeat the mask of the case before them: first 256, then 1280. The
    // two masks differ by 1024, which is bit 10, the number given to both out-of-course grounds.
    for (const Case c : {Case{{0, 0.5f, 0}, 1280}, Case{{0, 0.5f, 3}, 256}, Case{{0, 0.5f, 6}, 256}, Case{{0, 0.5f, 20}, 256},
                         Case{{0, 0.5f, 0}, 1280}, Case{{0, 0.5f, 30}, 1280}}) {
        SCOPED_TRACE(c.at.z);
        theRig().transform().setPosition(c.at);
        frames(1);
        EXPECT_EQ(shadowMask(), c.mask) << "with nothing below the last mask remains";
    }
}

TEST_F(AimRigTest, TheBallDoesNotHideTheGroundFromThePivotsRay) {
    manager(3);
    ground("Terrain", {4, 0.2f, 4}, {0, 0, 0}, "Untagged", 10);
    ballRef = ball().ref();
    rigRef = rig(theBall().transform().position()).ref();
    frames(2);
    EXPECT_EQ(shadowMask(), 256);
}

TEST_F(AimRigTest, TheArrowShowsOnlyWhileAShotMayBeTaken) {
    flatHole(2);
    frames(1);
    EXPECT_TRUE(arrowShown());
    body().setVelocity({0, 0, 2});
    frames(1);
    EXPECT_FALSE(arrowShown()) << "hidden as soon as the ball moves";
    untilStill();
    frames(1);
    EXPECT_TRUE(arrowShown()) << "shown again at rest with shots left";
    struct Case {
        const char* why;
        void (*set)();
    };
    // Each case spoils one condition and the loop body restores all three, so a hidden arrow can
    // be put down to that condition alone.
    for (const Case c : {Case{"last shot used", [] { GolfGameManager::shotsLeft = 0; }}, Case{"hole ended", [] { GolfGameManager::gameClear = true; }},
                         Case{"scorecard ball in hole", [] { game::isInHole = true; }}}) {
        SCOPED_TRACE(c.why);
        c.set();
        frames(1);
        EXPECT_FALSE(arrowShown());
        GolfGameManager::shotsLeft = 2;
        GolfGameManager::gameClear = false;
        game::isInHole = false;
        frames(1);
        EXPECT_TRUE(arrowShown());
    }
}

TEST_F(AimRigTest, TheArrowStaysHiddenWhileTheLastShotRolls) {
    flatHole(1);
    ballControl::hitPower = 5;
    // One click already counted makes the next tap the strike, which uses up the single shot of
    // this hole.
    control().clicks = 1;
    tapAndFrame();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_FALSE(arrowShown()) << "frame " << i;
    }
}

}  // namespace
}  // namespace holetest
