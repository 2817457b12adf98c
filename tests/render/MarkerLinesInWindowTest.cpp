// The editor markers in a real window: a marker line in front of the scene
// shows in full where the camera projects it, one the scene hides shows
// faintly through it, and without the debug view neither shows at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/WindowFixture.h"
#include "support/GizmoPainter.h"

namespace {

using engine::Vec3;

class MarkerLinesInWindowTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera = &addMainCamera({0, 0, -4});
        // A grey wall across the view, between the two lines.
        engine::GameObject& wall = e.objects.create("Wall");
        wall.transform().localScale = {20, 20, 1};
        wall.addComponent<engine::MeshFilter>()->mesh = e.resources.load<engine::Mesh>("Quad");
        wall.addComponent<engine::MeshRenderer>()->material().color = {0.4f, 0.4f, 0.4f, 1};
        markers = &e.objects.create("Markers");
        auto* painter = markers->addComponent<testsupport::GizmoPainter>();
        painter->paint = [] {
            engine::gizmos().color = {1, 0, 0, 1};
            engine::gizmos().line(kInFront - Vec3{1, 0, 0}, kInFront + Vec3{1, 0, 0});
            engine::gizmos().line(kBehind - Vec3{1, 0, 0}, kBehind + Vec3{1, 0, 0});
        };
    }
    // How much redder than green a few pixels about where the camera shows
    // a world point are than in `before`, summed down the column: a one-pixel
    // line smoothed at its edges may spread over two rows, either side of it.
    int rednessAt(const rendertest::Picture& p, const rendertest::Picture& before, Vec3 world) const {
        const glm::vec4 clip = camera->projection(float(kWidth) / float(kHeight)) * camera->view() * glm::vec4(world, 1);
        const int x = int((clip.x / clip.w + 1) * 0.5f * kWidth), y = int((1 - clip.y / clip.w) * 0.5f * kHeight);
        int sum = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            const rendertest::Rgb c = p.at(x, y + dy), b = before.at(x, y + dy);
            sum += std::max(0, (c.r - c.g) - (b.r - b.g));
        }
        return sum;
    }
    static constexpr Vec3 kInFront{0, 0.5f, -1}, kBehind{0, -0.5f, 1};
    engine::Camera* camera = nullptr;
    engine::GameObject* markers = nullptr;
};

TEST_F(MarkerLinesInWindowTest, ShowInTheDebugViewInFullOrFaintlyThroughTheScene) {
    // The wall alone, as the scene looks with no marker drawn over it.
    e.app.debugView = true;
    markers->setActive(false);
    const rendertest::Picture wall = drawn();
    markers->setActive(true);
    e.app.debugView = false;
    const rendertest::Picture plain = drawn();
    EXPECT_LT(rednessAt(plain, wall, kInFront), 10) << "no markers without the debug view";
    EXPECT_LT(rednessAt(plain, wall, kBehind), 10);

    e.app.debugView = true;
    const rendertest::Picture marked = drawn();
    const int inFront = rednessAt(marked, wall, kInFront), behind = rednessAt(marked, wall, kBehind);
    EXPECT_GT(inFront, 180) << "the line in front of the wall in full red";
    EXPECT_GT(behind, 30) << "the hidden line still shows";
    EXPECT_LT(behind, inFront / 2) << "but faintly";
}

}  // namespace
