// Drawing compiles each variant of the surface shader on its first need, so
// a variant that no test scene happens to draw (four lights and two shadows
// on a glossy surface in fog, say) could break unseen: build them all.
#include <gtest/gtest.h>

#include "platform/gl/SceneRenderer.h"
#include "render/WindowFixture.h"

namespace {

class SurfaceVariantsInWindowTest : public rendertest::WindowFixture {};

TEST_F(SurfaceVariantsInWindowTest, EveryVariantOfTheSurfaceShaderCompiles) {
    platform::gl::SceneRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.buildAllVariants(error)) << error;
    renderer.destroy();
}

}  // namespace
