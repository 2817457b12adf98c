// The flag and its pole, as the course builds them at the cup, fade while
// they stand between the aim camera and the ball, and come back after.
#include "hole/FlagFade.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "hole/SceneNames.h"

namespace holetest {
namespace {

class FlagFadeTest : public HoleFixture {
protected:
    // A green with its cup at the origin on a wide field, and the ball on the
    // field half the camera's reach beyond the cup (+z), the rig on it.
    void SetUp() override {
        manager(3);
        ground("Field", {40, 0.2f, 40}, {0, 0, 0});
        CoursePiece green;
        green.kind = "green";
        green.size = {1.6f, 0.1f, 3};
        course({green});
        rigRef = rig().ref();
        const Vec3 authored = engine::findWithTag("ballCam")->transform().localPosition;
        halfReach = glm::length(engine::Vec2{authored.x, authored.z}) / 2;
        ballRef = ball({0, 0, halfReach}).ref();
        theRig().transform().setPosition(theBall().transform().position());
        // Found by the names the fading looks for: the course must build them so.
        GameObject* poleObject = engine::find(FlagFade::kPoleName);
        GameObject* flagObject = engine::find(FlagFade::kFlagName);
        ASSERT_TRUE(poleObject && flagObject);
        pole = poleObject->getComponent<engine::MeshRenderer>();
        flag = flagObject->getComponent<engine::MeshRenderer>();
        poleOwn = pole->material();
        flagOwn = flag->material();
    }

    float poleAlpha() { return pole->material().color.a / poleOwn.color.a; }
    float flagAlpha() { return flag->material().color.a / flagOwn.color.a; }

    float halfReach = 0;
    engine::MeshRenderer* pole = nullptr;
    engine::MeshRenderer* flag = nullptr;
    engine::Material poleOwn, flagOwn;
};

TEST_F(FlagFadeTest, ThePoleAndItsFlagFadeTogetherWhileBetweenTheCameraAndTheBallAndComeBackAfter) {
    frames(1);
    aim(0);   // the camera behind the ball, the cup between them
    frames(1);
    EXPECT_LT(poleAlpha(), 1) << "on its way out";
    EXPECT_GT(poleAlpha(), 0.5f) << "not in one jump";
    EXPECT_TRUE(pole->material().transparent) << "drawn see-through while it fades";
    frames(60);
    EXPECT_NEAR(poleAlpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(flagAlpha(), 0.25f, 1e-4f) << "the flag goes with its pole";

    aim(180);   // the cup now lies beyond the ball, where the player aims at it
    frames(60);
    EXPECT_EQ(pole->material().color.a, poleOwn.color.a);
    EXPECT_EQ(pole->material().transparent, poleOwn.transparent) << "solid again";
    EXPECT_EQ(flag->material().color.a, flagOwn.color.a);
    EXPECT_EQ(flag->material().transparent, flagOwn.transparent);
}

TEST_F(FlagFadeTest, AFlagBeyondTheBallOrBesideTheLineStaysAsItIs) {
    for (float yaw : {180.0f, 90.0f, -90.0f}) {
        SCOPED_TRACE(yaw);
        // The pivot takes the ball's rotation before its first frame.
        theBall().transform().setRotation(engine::math::euler({0, yaw, 0}));
        aim(yaw);
        frames(30);
        EXPECT_EQ(pole->material().color.a, poleOwn.color.a);
        EXPECT_EQ(pole->material().transparent, poleOwn.transparent);
        EXPECT_EQ(flag->material().color.a, flagOwn.color.a);
    }
}

}  // namespace
}  // namespace holetest
