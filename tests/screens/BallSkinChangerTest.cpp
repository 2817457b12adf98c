// Putting the chosen skin on a hole's ball: the stored copy's own mesh and
// material, scale 2 and a collision sphere of 0.045; and nothing when no
// skin has been stored.
#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/Rendering.h"
#include "engine/physics/Physics.h"
#include "screens/MenuMainSceneFixture.h"

using namespace engine;
using namespace menutest;

namespace {

// Checks what the "SetBallSkin" message does to the ball of a hole, with and without a skin chosen
// beforehand. The choice is made through the Selector in the menu scene and kept by the keeper as
// a copy, which has to outlive the scene loads that follow. Both tests then open the same test
// hole and send the message to its "Hole" object.
class BallSkinChangerTest : public MenuMainSceneFixture {
protected:
    void openTestHole() {
        ASSERT_TRUE(e.loadSceneFile(POCKETPUTT_TEST_DATA "/menu/scenes/Menu Test Hole.json", "Level 1", 2)) << e.lastLoadError();
    }
    GameObject& ball() { return *e.objects.findWithTag("ball"); }
    void askForTheSkin() { sendMessage(*e.objects.find("Hole"), "SetBallSkin"); }
};

TEST_F(BallSkinChangerTest, TheBallTakesTheChosenSkinAfterAnyNumberOfLoads) {
    openMenuScene();
    Selector& catalogue = *Selector::instance.get();
    catalogue.Switch(1);
    catalogue.Switch(1);
    catalogue.SetSelection();   // "Sapphire", a metallic cylinder
    frames(1);
    // The copy is looked up before any hole loads, so the visits below are compared with what was
    // stored at the time of choosing.
    const GameObject* copy = keeper().selectedObject.get();
    ASSERT_NE(copy, nullptr);
    const auto copyMesh = copy->getComponent<MeshFilter>()->mesh;

    // The second visit loads the hole anew with a fresh ball, which shows that the first one
    // didn't use up or alter the stored copy.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openTestHole();
        askForTheSkin();
        GameObject& b = ball();
        EXPECT_EQ(b.transform().localScale, Vec3(2, 2, 2));
        EXPECT_EQ(b.getComponent<MeshFilter>()->mesh.get(), copyMesh.get()) << "the same mesh, not a copy";
        EXPECT_EQ(b.getComponent<MeshFilter>()->mesh->name, "Cylinder");
        const Material& look = b.getComponent<MeshRenderer>()->material();
        EXPECT_EQ(look.name, "Blue");
        EXPECT_FLOAT_EQ(look.metallic, 1);
        EXPECT_FLOAT_EQ(b.getComponent<SphereCollider>()->radius, 0.045f);
        frames(3);
    }
}

TEST_F(BallSkinChangerTest, WithoutAStoredSkinTheBallKeepsItsOwnLook) {
    openTestHole();
    askForTheSkin();
    GameObject& b = ball();
    // Scale, mesh, material and radius are the four things a skin replaces, so each is compared
    // with the ball's own value.
    EXPECT_EQ(b.transform().localScale, Vec3(0.045f));
    EXPECT_EQ(b.getComponent<MeshFilter>()->mesh->name, "Sphere");
    EXPECT_EQ(b.getComponent<MeshRenderer>()->material().name, "Ball");
    EXPECT_FLOAT_EQ(b.getComponent<SphereCollider>()->radius, 0.5f);
}

}  // namespace
