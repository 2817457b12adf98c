// The follow camera: its heading and height dampings, the shorter way round,
// the jump onto the first target, gliding between targets and an index
// outside its views.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "screens/SmoothFollow.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SmoothFollowTest : public testsupport::EngineFixture {
protected:
    GameObject& placed(const std::string& name, Vec3 at, float yaw = 0) {
        GameObject& o = e.objects.create(name);
        o.transform().localPosition = at;
        o.transform().localRotation = math::euler({0, yaw, 0});
        return o;
    }
    // A camera 10 behind and 5 above the origin, facing +z, with two views.
    SmoothFollow& followCamera() {
        GameObject& cam = placed("Camera", {0, 5, -10});
        cam.transform().lookAt({0, 0, 0});
        SmoothFollow* f = cam.addComponent<SmoothFollow>();
        f->targets = {placed("View 0", {0, 0, 0}).ref(), placed("View 1", {4, 1, 4}, 90).ref()};
        frames(1);
        return *f;
    }
    static float heading(const SmoothFollow& f) { return f.gameObject().transform().eulerAngles().y; }
};

TEST_F(SmoothFollowTest, OneStepClosesTheDampingTimesTheFrameOfTheHeadingTheShorterWay) {
    struct Case { float targetYaw; float expectedHeading; };
    // rotationDamping 3 x 0.02 s = 6 %; 350 degrees is 10 the other way round.
    const Case cases[] = {{100, 6}, {350, 359.4f}, {-90, 354.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetYaw);
        SmoothFollow& f = followCamera();
        ASSERT_NEAR(heading(f), 0, 1e-3);
        GameObject& t = placed("Target", {0, 0, 0}, c.targetYaw);
        f.SetTarget(t);
        e.runFrame(0.02f);
        EXPECT_NEAR(heading(f), c.expectedHeading, 1e-3);
        // Behind the target along the new heading, at the camera's height, looking at it.
        const Vec3 p = f.gameObject().transform().position();
        EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 10, 1e-3);
        EXPECT_NEAR(p.y, 5, 1e-4) << "height 5 above a target at 0 is already reached";
        EXPECT_NEAR(glm::dot(f.gameObject().transform().forward(), glm::normalize(-p)), 1, 1e-4);
        e.objects.clearAll();
    }
}

TEST_F(SmoothFollowTest, HeightRisesByTheHeightDampingTimesTheFrame) {
    SmoothFollow& f = followCamera();
    GameObject& t = placed("Target", {0, 2, 0});
    f.SetTarget(t, 10, 3);   // wanted height 5, the camera is at 5 - 0: move it down first
    f.gameObject().transform().setPosition({0, 1, -10});
    e.runFrame(0.1f);        // factor 2 x 0.1 = 0.2 of the way from 1 to 5
    EXPECT_NEAR(f.gameObject().transform().position().y, 1.8f, 1e-4);
}

TEST_F(SmoothFollowTest, TheFirstTargetIsJumpedToAndLaterOnesAreGlidedTo) {
    SmoothFollow& f = followCamera();
    ASSERT_EQ(f.target.get(), nullptr);
    f.SetTarget(1, 2, 0.5f);
    // Landed on the finished heading and height at once (with the distance and height it had).
    EXPECT_NEAR(heading(f), 90, 1e-3);
    EXPECT_NEAR(f.gameObject().transform().position().y, 1 + 5, 1e-4);
    EXPECT_EQ(f.target.get(), f.targets[1].get());
    EXPECT_FLOAT_EQ(f.distance, 2);
    EXPECT_FLOAT_EQ(f.height, 0.5f);

    const Vec3 before = f.gameObject().transform().position();
    f.SetTarget(0, 20, 3);
    EXPECT_EQ(f.gameObject().transform().position(), before) << "no jump once a target is set";
    frames(1);
    EXPECT_GT(heading(f), 80) << "still turning from 90 towards 0";
    frames(600);
    EXPECT_NEAR(heading(f), 0, 0.01);
    EXPECT_NEAR(f.gameObject().transform().position().y, 3, 0.01);
}

TEST_F(SmoothFollowTest, AnIndexOutsideTheViewsChangesNothing) {
    SmoothFollow& f = followCamera();
    f.SetTarget(0, 20, 3);
    for (int bad : {-1, 2, 7}) {
        f.SetTarget(bad, 1, 1);
        EXPECT_EQ(f.target.get(), f.targets[0].get()) << bad;
        EXPECT_FLOAT_EQ(f.distance, 20) << bad;
        EXPECT_FLOAT_EQ(f.height, 3) << bad;
    }
}

TEST_F(SmoothFollowTest, WithoutATargetTheCameraStaysWhereItWas) {
    SmoothFollow& f = followCamera();
    const Vec3 p = f.gameObject().transform().position();
    frames(10);
    EXPECT_EQ(f.gameObject().transform().position(), p);
}

TEST_F(SmoothFollowTest, InstantLookAtLandsAtOnceAndKeepsTheDampings) {
    SmoothFollow& f = followCamera();
    GameObject& t = placed("Target", {1, 1, 1}, 45);
    f.InstantLookAt(t);
    EXPECT_NEAR(heading(f), 45, 1e-3);
    EXPECT_NEAR(f.gameObject().transform().position().y, 6, 1e-4);
    EXPECT_FLOAT_EQ(f.rotationDamping, 3);
    EXPECT_FLOAT_EQ(f.heightDamping, 2);
}

}  // namespace
