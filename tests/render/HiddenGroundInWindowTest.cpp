// Ground behind a wall, seen from a low eye, is cut out before it is drawn;
// in the window the picture must show no sign of it: dark ground and a dark
// wall everywhere below the horizon, with no pale backdrop through a crack.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/WindowFixture.h"

namespace {

using engine::Vec3;

class HiddenGroundInWindowTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addMainCamera({0.3f, 1, -1});
        // Black, matte: lit they stay dark; only the rim light of the sky shows.
        add("Ground", "Plane", {0, 0, 0}, {4, 1, 4});
        add("Wall", "Cube", {0, 0.2f, 2}, {3, 0.4f, 0.1f});
        add("Post", "Cube", {-1.2f, 0.3f, 5}, {0.2f, 0.6f, 0.2f});
    }
    void add(const char* name, const char* mesh, Vec3 at, Vec3 scale) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().localPosition = at;
        o.transform().localScale = scale;
        o.addComponent<engine::MeshFilter>()->mesh = e.resources.load<engine::Mesh>(mesh);
        auto* r = o.addComponent<engine::MeshRenderer>();
        r->material().color = {0, 0, 0, 1};
        r->material().glossiness = 0;
    }
};

TEST_F(HiddenGroundInWindowTest, TheGroundBehindAWallShowsNoCrack) {
    const rendertest::Picture p = drawn();
    // The ground reaches 20 m ahead and aside: below these rows everything is ground or wall.
    const int firstRow = kHeight / 2 + 30;
    int pale = 0;
    for (int y = firstRow; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pale += p.at(x, y).g > 45;
    EXPECT_EQ(pale, 0) << "pixels below the horizon showing the backdrop";
    EXPECT_GT(p.meanAround(kWidth / 2, 20, 2).g, 120) << "the sky above";
}

}  // namespace
