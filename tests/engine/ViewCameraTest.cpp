// The camera the view is seen through: of the enabled cameras on active
// objects, the one with the highest depth; of equal depths, the first made.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "support/EngineFixture.h"

namespace {

// The rows fill these fields by position: {1, false} is a camera of depth 1 switched off, and {1,
// true, true, true} one that is enabled and active but then destroyed.
struct Cam {
    float depth = 0;
    bool enabled = true, active = true, removed = false;
};

struct ViewCase {
    const char* what;
    std::vector<Cam> cameras;   // in the order they are made
    // An index into cameras, so the order of the list matters both for ties and for this number.
    int view;                   // the one seen through; -1 for none
};

class ViewCameraTest : public testsupport::EngineFixture {};

TEST_F(ViewCameraTest, IsTheEnabledCameraOfHighestDepthAndOfEqualOnesTheFirstMade) {
    const ViewCase cases[] = {
        {"no camera", {}, -1},
        {"one camera", {{}}, 0},
        {"all at the default depth", {{}, {}, {}}, 0},
        {"the highest made last", {{0}, {1}}, 1},
        {"the highest made first", {{2}, {1}}, 0},
        {"below zero", {{-2}, {-1}}, 1},
        {"a tie at the top", {{0}, {3}, {3}}, 1},
        {"the highest switched off", {{0}, {1, false}}, 0},
        {"the highest on an inactive object", {{0}, {1, true, false}}, 0},
        {"the highest destroyed this frame", {{0}, {1, true, true, true}}, 0},
        {"every camera switched off", {{0, false}, {1, false}}, -1},
    };
    for (const ViewCase& c : cases) {
        // Cameras left from the row before would otherwise compete with this row's.
        e.objects.clearScene();
        std::vector<engine::Camera*> made;
        for (const Cam& spec : c.cameras) {
            engine::GameObject& o = e.objects.create("Camera " + std::to_string(made.size()));
            engine::Camera* cam = o.addComponent<engine::Camera>();
            cam->depth = spec.depth;
            cam->setEnabled(spec.enabled);
            if (!spec.active) e.objects.setActive(o, false);
            // Destroys the component and leaves its object. No frame runs before viewCamera() is
            // asked, so a camera must stop counting at the call, not at some later clean-up. Its
            // pointer still goes into the list to keep the indices in step.
            if (spec.removed) e.objects.destroy(*cam);
            made.push_back(cam);
        }
        // Cameras are compared by address, since two of equal depth differ in nothing else that
        // matters here.
        EXPECT_EQ(engine::viewCamera(e.objects), c.view < 0 ? nullptr : made[std::size_t(c.view)]) << c.what;
    }
}

TEST_F(ViewCameraTest, ACameraUnderAnInactiveParentDoesNotCount) {
    engine::GameObject& rig = e.objects.create("Rig");
    engine::GameObject& aim = e.objects.create("Aim", &rig);
    // Depth 1 beats the 0 that Main keeps, so Aim is seen through until its parent goes.
    aim.addComponent<engine::Camera>()->depth = 1;
    engine::Camera* main = e.objects.create("Main").addComponent<engine::Camera>();
    EXPECT_EQ(engine::viewCamera(e.objects), aim.getComponent<engine::Camera>());
    // Just the parent is switched off. The camera stays enabled and its object's own flag is
    // unchanged, so the choice must look at activity through the whole hierarchy.
    e.objects.setActive(rig, false);
    EXPECT_EQ(engine::viewCamera(e.objects), main);
}

TEST_F(ViewCameraTest, ASceneFileSetsTheDepth) {
    const auto dir = testsupport::freshTempDir("cameras");
    std::filesystem::create_directories(dir / "scenes");
    // Main comes first and gives no depth. If the 1.5 were not read, the two would tie and Main
    // would win as the first made, so the check on the name below would fail.
    std::ofstream(dir / "scenes" / "Cameras.json") << R"({"objects":[
      {"name":"Main","components":[{"type":"Camera"}]},
      {"name":"Aim","components":[{"type":"Camera","depth":1.5}]}]})";
    // Stops the test with the loader's message, as a scene that did not load would have no camera
    // to examine.
    ASSERT_TRUE(e.loadSceneFile(dir / "scenes" / "Cameras.json", "Cameras")) << e.lastLoadError();
    const engine::Camera* view = engine::viewCamera(e.objects);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject().name, "Aim");
    EXPECT_FLOAT_EQ(view->depth, 1.5f);
}

}  // namespace
