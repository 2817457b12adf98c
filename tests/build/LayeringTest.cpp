/*
 * Runs the include check over two trees: the game's own sources, which must give an empty list,
 * and a small data tree whose wrong includes are known in advance. The second keeps the first
 * honest, since a check that found nothing anywhere would pass it too.
 */
#include <gtest/gtest.h>

#include "build/Layers.h"

namespace {

TEST(Layering, TheGameItselfIncludesNothingTheWrongWay) {
    const std::vector<std::string> wrong = layers::wrongWayIncludes(POCKETPUTT_SOURCE_DIR);
    std::string all;
    // Joined into one text so that a failure prints each offending include, not just that the list
    // is not empty.
    for (const std::string& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

TEST(Layering, EveryWrongWayIncludeOfASmallTreeIsNamedWithItsLine) {
    // The whole list is compared, so order counts: files by sorted path, then lines within a file.
    const std::vector<std::string> expected = {
        "engine/Scene.h:4: engine may not include game (\"hole/ballControl.h\")",
        "engine/Scene.h:5: engine may not include <SDL.h>",
        "hole/Ball.h:4: game may not include platform/gl (\"platform/gl/SceneRenderer.h\")",
        "hole/Ball.h:5: game may not include <epoxy/gl.h>",
        "platform/gl/Renderer.h:4: platform/gl may not include platform/sdl (\"platform/sdl/SdlPresenter.h\")",
        "platform/gl/Renderer.h:5: platform/gl may not include <SDL_video.h>",
        "platform/headless/Headless.h:3: platform/headless may not include platform/gl (\"platform/gl/GlMeshes.h\")",
        "screens/Screen.h:2: game may not include app (\"app/Game.h\")",
    };
    EXPECT_EQ(layers::wrongWayIncludes(POCKETPUTT_TEST_DATA "/layers"), expected);
}

}  // namespace
