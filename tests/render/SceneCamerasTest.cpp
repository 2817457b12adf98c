// Each scene is seen through the camera it was made for: a hole, once its aim
// rig is cloned, through the rig's aim camera, not the scene's main camera;
// the menu through its main camera. The depths set in the scene files and
// templates decide it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "support/EngineFixture.h"

namespace {

struct SceneCase {
    std::vector<std::filesystem::path> roots;   // before the generated art
    const char* buildList;                       // or null: `file` is loaded directly
    const char* scene;
    const char* file;
    const char* camera;                          // the object seen through
};

class SceneCamerasTest : public testsupport::EngineFixture {};

TEST_F(SceneCamerasTest, EachSceneIsSeenThroughItsOwnCamera) {
    const std::filesystem::path data = POCKETPUTT_TEST_DATA;
    const SceneCase cases[] = {
        {{POCKETPUTT_ASSETS_DIR}, "default", "Level 1", nullptr, "Ball Camera"},
        {{POCKETPUTT_ASSETS_DIR}, "default", "Level 2", nullptr, "Ball Camera"},
        {{POCKETPUTT_ASSETS_DIR}, "default", "Level 3", nullptr, "Ball Camera"},
        {{POCKETPUTT_ASSETS_DIR}, "default", "MainMenu", nullptr, "Main Camera"},
        {{data / "render"}, nullptr, "RenderTest", "render/scenes/RenderTest.json", "Aim Camera"},
        {{data / "menu", POCKETPUTT_ASSETS_DIR}, nullptr, "MainMenu", "menu/scenes/Menu Test Scene.json", "Main Camera"},
    };
    for (const SceneCase& c : cases) {
        std::vector<std::filesystem::path> roots = c.roots;
        roots.push_back(POCKETPUTT_GENERATED_DIR);
        e.resources.setRoots(roots);
        std::string error;
        if (c.buildList) {
            ASSERT_TRUE(e.scenes.loadBuildList(c.buildList, error)) << error;
            ASSERT_TRUE(e.loadSceneNow(c.scene)) << e.lastLoadError();
        } else {
            ASSERT_TRUE(e.loadSceneFile(data / c.file, c.scene)) << e.lastLoadError();
        }
        frames(2);
        const engine::Camera* view = engine::viewCamera(e.objects);
        ASSERT_NE(view, nullptr) << c.scene;
        EXPECT_EQ(view->gameObject().name, c.camera) << c.scene;
    }
}

}  // namespace
