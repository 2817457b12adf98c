// A point light that reaches only part of a large surface: the renderer may
// draw the surface in scissored parts, each with the shader of the light over
// it. Whatever it does, the picture must be one smooth surface: lit round the
// light, unchanged elsewhere, with no seam where one part meets the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/WindowFixture.h"

namespace {

using engine::Vec3;

class LocalLightInWindowTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addMainCamera({0, 0, -4});
        // A wall of a quad, facing the camera and filling the view.
        engine::GameObject& wall = e.objects.create("Wall");
        wall.transform().localScale = {20, 20, 1};
        wall.addComponent<engine::MeshFilter>()->mesh = e.resources.load<engine::Mesh>("Quad");
        surface = wall.addComponent<engine::MeshRenderer>();
        surface->material().color = {0.4f, 0.4f, 0.4f, 1};
        engine::GameObject& lamp = e.objects.create("Lamp");
        lamp.transform().localPosition = {0, 0, -0.3f};
        light = lamp.addComponent<engine::Light>();
        light->type = "point";
        light->range = 0.8f;
        light->intensity = 2;
        light->color = {1, 0.3f, 0.1f, 1};
    }
    // The largest change between neighbouring pixels along a row and down a
    // column, away from the light's reach around the middle of the picture.
    static int worstStepAwayFromTheMiddle(const rendertest::Picture& p) {
        int worst = 0;
        auto step = [&](int x0, int y0, int x1, int y1) {
            const rendertest::Rgb a = p.at(x0, y0), b = p.at(x1, y1);
            worst = std::max(worst, a.differenceFrom(b));
        };
        for (int x = 0; x + 1 < kWidth; ++x)
            for (int y : {20, kHeight - 20}) step(x, y, x + 1, y);
        for (int y = 0; y + 1 < kHeight; ++y)
            for (int x : {20, kWidth - 20}) step(x, y, x, y + 1);
        return worst;
    }
    engine::MeshRenderer* surface = nullptr;
    engine::Light* light = nullptr;
};

TEST_F(LocalLightInWindowTest, LightsItsPartOfASurfaceAndLeavesTheRestAsItWas) {
    const rendertest::Picture lit = drawn();
    light->setEnabled(false);
    const rendertest::Picture dark = drawn();
    const rendertest::Rgb middleLit = lit.meanAround(kWidth / 2, kHeight / 2, 2), middleDark = dark.meanAround(kWidth / 2, kHeight / 2, 2);
    EXPECT_GT(middleLit.r, middleDark.r + 40) << "the lamp warms the middle: " << middleLit.text() << " vs " << middleDark.text();
    for (int x : {10, kWidth / 2, kWidth - 10})
        for (int y : {10, kHeight - 10}) {
            const rendertest::Rgb a = lit.at(x, y), b = dark.at(x, y);
            EXPECT_LE(a.differenceFrom(b), 1)
                << "beyond its reach at " << x << "," << y << ": " << a.text() << " vs " << b.text();
        }
    EXPECT_LE(worstStepAwayFromTheMiddle(lit), 2) << "a seam across the surface";
}

TEST_F(LocalLightInWindowTest, ASeeThroughSurfaceShowsNoSeamWhereTheLightEnds) {
    surface->material().transparent = true;
    surface->material().color = {0.9f, 0.9f, 0.9f, 0.5f};
    const rendertest::Picture p = drawn();
    EXPECT_LE(worstStepAwayFromTheMiddle(p), 2) << "a pixel blended twice shows as a light line";
}

}  // namespace
