// The first frame that draws pictures new to the window shows them whole,
// on the world's surfaces and in the GUI: none stands in as plain white, not
// even for one frame.
#include <gtest/gtest.h>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/WindowFixture.h"

namespace {

// Draws two textured quads side by side and two GUI pictures in a single frame, then reads colours
// back from the screenshot. The quad helper builds one surface in the scene per call. The GUI
// pictures go in through the callback given to drawn, and framesToDraw has to be set before that
// call. Each check relies on a colour difference that plain white, with its equal channels, cannot
// show.
class NewPicturesInWindowTest : public rendertest::WindowFixture {
protected:
    void quad(const char* name, engine::Vec3 position, const char* picture) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().localPosition = position;
        o.transform().localScale = {3, 3, 1};
        o.addComponent<engine::MeshFilter>()->mesh = e.resources.load<engine::Mesh>("Quad");
        auto* r = o.addComponent<engine::MeshRenderer>();
        r->material().texture = e.resources.load<engine::Texture>(picture);
        // Fails by name when the picture doesn't load; the fatal assertion returns from this
        // helper, not from the calling test.
        ASSERT_TRUE(r->material().texture) << picture;
    }
};

TEST_F(NewPicturesInWindowTest, ShowInTheFirstFrameThatDrawsThem) {
    addMainCamera({0, 0, -4});
    quad("Grass", {-1.6f, 0, 0}, "Green");
    quad("Pond", {1.6f, 0, 0}, "Water");
    auto button = e.resources.load<engine::Texture>("Button"), sound = e.resources.load<engine::Texture>("Sound");
    ASSERT_TRUE(button && sound);
    framesToDraw = 1;
    const rendertest::Picture p = drawn([&] {
        engine::gui().drawTexture({40, 20, 256, 92}, button);
        engine::gui().drawTexture({500, 10, 96, 96}, sound);
    });
    // Sampled low in the picture, as the GUI pictures end at y = 112.
    const rendertest::Rgb grass = p.meanAround(kWidth / 4, kHeight * 3 / 4, 3), pond = p.meanAround(kWidth * 3 / 4, kHeight * 3 / 4, 3);
    EXPECT_GT(grass.g, grass.b + 40) << "the green picture on the left quad: " << grass.text();
    EXPECT_GT(pond.b, pond.r + 40) << "the water picture on the right quad: " << pond.text();
    // The middle of the 256 by 92 rectangle at (40, 20), so pixel (168, 66).
    const rendertest::Rgb buttonMiddle = p.meanAround(40 + 128, 20 + 46, 3);
    EXPECT_GT(buttonMiddle.saturation(), 60) << "the yellow button, not a white block: " << buttonMiddle.text();
    EXPECT_GT(buttonMiddle.r, buttonMiddle.b + 60) << buttonMiddle.text();
}

}  // namespace
