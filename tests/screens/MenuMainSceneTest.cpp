// The game's own "MainMenu" scene: the camera with its two views, the screens'
// object, and a catalogue of at least eight skins of our own, all standing
// on the spot the store's camera view looks at.
#include <gtest/gtest.h>

#include <set>

#include "engine/Rendering.h"
#include "screens/MenuMain.h"
#include "screens/MenuMainSceneFixture.h"

using namespace engine;
using namespace menutest;

namespace {

// Loads the real "MainMenu" scene from the game's own assets and checks its content instead of
// driving its screens. SetUp narrows the resource roots, loads the scene by name and runs one
// frame, so both tests look at a scene that has already started. The first test inspects the menu
// object, camera, light and music player. The second takes the catalogue through
// Selector::instance and compares its models with the camera's second view.
class MenuMainSceneTest : public MenuMainSceneFixture {
protected:
    // The base constructor also lists the test menu data as a root. Replacing the roots leaves
    // just the shipped and generated assets to load from.
    void SetUp() override {
        e.resources.setRoots({POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        ASSERT_TRUE(e.loadSceneNow("MainMenu")) << e.lastLoadError();
        frames(1);
    }
};

TEST_F(MenuMainSceneTest, LoadsCleanlyWithTheMenuTheCameraAndItsTwoViews) {
    EXPECT_EQ(errorCount(), 0);
    ASSERT_NE(e.objects.find("Menu"), nullptr);
    EXPECT_NE(e.objects.find("Menu")->getComponent<MenuMain>(), nullptr);
    GameObject* cam = e.objects.findWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->getComponent<Camera>(), nullptr);
    SmoothFollow* follow = cam->getComponent<SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    // An ASSERT, because targets[0] is indexed below. By position, the first view is the starting
    // one and the second is the store's.
    ASSERT_EQ(follow->targets.size(), 2u);
    for (const auto& t : follow->targets) EXPECT_NE(t.get(), nullptr);
    EXPECT_EQ(follow->target.get(), follow->targets[0].get());
    bool light = false;
    for (Light* l : e.objects.findAllOfType<Light>()) light |= l->lightType() == LightType::Directional;
    EXPECT_TRUE(light);
    EXPECT_NE(e.objects.find("Music(Clone)"), nullptr);
}

TEST_F(MenuMainSceneTest, TheCatalogueHoldsAtLeastEightNamedSkinsOnTheStoreSpot) {
    Selector* catalogue = Selector::instance.get();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_GE(catalogue->objects.size(), 8u);
    const Vec3 storeSpot = e.objects.findWithTag("MainCamera")->getComponent<SmoothFollow>()->targets[1].get()->transform().position();

    std::set<std::string> names;
    bool metallic = false;
    int active = 0;
    for (const auto& entry : catalogue->objects) {
        // Puts the skin's name into a failure message from this iteration.
        SCOPED_TRACE(entry.name);
        GameObject* m = entry.gameObject.get();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(entry.name.empty());
        names.insert(entry.name);
        ASSERT_NE(m->getComponent<MeshFilter>(), nullptr);
        ASSERT_NE(m->getComponent<MeshFilter>()->mesh, nullptr);
        ASSERT_NE(m->getComponent<MeshRenderer>(), nullptr);
        const Material& look = m->getComponent<MeshRenderer>()->material();
        // Both values must reach 0.9 on the same material, so a metallic but dull skin and a
        // glossy plastic one don't add up to a pass.
        metallic |= look.metallic >= 0.9f && look.glossiness >= 0.9f;
        EXPECT_NEAR(glm::distance(m->transform().position(), storeSpot), 0, 1e-4) << "stands where the store looks";
        active += m->activeSelf();
    }
    // A set drops duplicates: eight entries with one repeated name would give 7 against 8.
    EXPECT_EQ(names.size(), catalogue->objects.size()) << "display names are distinct";
    EXPECT_TRUE(metallic) << "one polished metal skin";
    // The models share one spot, so a second active one would be drawn inside the first.
    EXPECT_EQ(active, 1);
    EXPECT_NE(keeper().selectedObject.get(), nullptr);
}

}  // namespace
