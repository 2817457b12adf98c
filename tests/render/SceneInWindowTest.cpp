// The game executable in a real window: the test scene's screenshot shows
// the 3D view (not a blank frame), the ball where the aim camera projects
// it, and the shot button picture where its image element says.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ImageElement.h"
#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/Picture.h"
#include "support/EngineFixture.h"

namespace {

// Compares a screenshot from the real game with positions worked out in the test process. SetUp
// first runs the executable for five frames and loads its screenshot, then loads the same scene
// here, where the tests can ask for the camera, the ball and the button. Both sides must use the
// same scene root and the same size, or the computed pixels would not match the screenshot.
constexpr int kWidth = 640, kHeight = 360;
const std::filesystem::path kSceneRoot = std::filesystem::path(POCKETPUTT_TEST_DATA) / "render";

class SceneInWindowTest : public testsupport::EngineFixture {
protected:
    // A skip or a fatal failure in here keeps the test body from running, so the tests can count
    // on a loaded screenshot of the right size.
    void SetUp() override {
        if (!rendertest::haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests need an X display (scripts/test runs ctest under xvfb-run)";
        dir = testsupport::freshTempDir("shot");
        // Preferences go into the fresh directory, so settings saved by earlier runs don't affect
        // the picture. The quotes keep paths with spaces in one piece.
        const std::string args = "--assets \"" + kSceneRoot.string() + "\" --game render --frames 5 --size " +
                                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --prefs \"" +
                                 (dir / "prefs.sqlite").string() + "\" --screenshot \"" + (dir / "frame.png").string() + "\"";
        const int code = testsupport::runGame(args, dir / "output.txt");
        // The game's own output becomes the failure message.
        ASSERT_EQ(code, 0) << testsupport::readFile(dir / "output.txt");
        ASSERT_TRUE(shot.load(dir / "frame.png")) << "no screenshot written";
        ASSERT_EQ(shot.width(), kWidth);
        ASSERT_EQ(shot.height(), kHeight);
        // The same scene in this process, to place things as the camera sees them.
        e.resources.setRoots({kSceneRoot, POCKETPUTT_GENERATED_DIR});
        // The size of the screenshot, so that the button's rectangle can be read as screenshot
        // pixels.
        e.app.screenWidth = kWidth;
        e.app.screenHeight = kHeight;
        ASSERT_TRUE(e.loadSceneFile(kSceneRoot / "scenes" / "RenderTest.json", "RenderTest"));
    }
    // Pixel (top-left origin) where the aim camera shows a world point.
    glm::vec2 project(engine::Vec3 world) {
        engine::GameObject* cam = engine::findWithTag("ballCam");
        const engine::Camera* c = cam->getComponent<engine::Camera>();
        const glm::vec4 clip = c->projection(float(kWidth) / float(kHeight)) * c->view() * glm::vec4(world, 1);
        // The perspective divide, valid for points in front of the camera.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to pixels and flips y, which points up in the camera's space and down in the
        // picture: (0, 0) lands on (320, 180) and (-1, 1) on (0, 0).
        return {(ndc.x + 1) * 0.5f * kWidth, (1 - ndc.y) * 0.5f * kHeight};
    }
    std::filesystem::path dir;
    rendertest::Picture shot;
};

TEST_F(SceneInWindowTest, TheFrameIsNotBlank) {
    // A frame of one flat colour would count as 1.
    EXPECT_GT(shot.distinctColours(), 500) << "a lit, textured scene has many colours";
    const rendertest::Rgb top = shot.meanAround(kWidth / 2, 5, 4), bottom = shot.meanAround(kWidth / 2, kHeight - 40, 4);
    EXPECT_GT(top.b, top.r) << "sky blue at the top: " << top.text();
    EXPECT_GT(bottom.g, bottom.b + 40) << "green course at the bottom: " << bottom.text();
}

TEST_F(SceneInWindowTest, TheBallIsWhereTheAimCameraProjectsIt) {
    engine::GameObject* ball = engine::find("ball");
    ASSERT_NE(ball, nullptr);
    const engine::Vec3 centre = ball->transform().position();
    const glm::vec2 p = project(centre);
    const rendertest::Rgb c = shot.meanAround(int(p.x), int(p.y), 2);
    // Together with the saturation check this means near white: (255, 255, 170) is nearly bright
    // enough here, but its saturation of 85 would fail the next line.
    EXPECT_GT(std::min({c.r, c.g, c.b}), 170) << "ball white at " << p.x << ", " << p.y << ": " << c.text();
    EXPECT_LT(c.saturation(), 40) << c.text();
    // A ball's width beside it, on the left, is course green, not ball.
    const glm::vec2 beside = project(centre + engine::Vec3(-0.6f, -0.2f, 0));
    const rendertest::Rgb g = shot.meanAround(int(beside.x), int(beside.y), 2);
    EXPECT_GT(g.g, g.r + 30) << "green next to the ball: " << g.text();
    // The shadow under the ball darkens the green just in front of it.
    const glm::vec2 shadowed = project(centre + engine::Vec3(0, -0.24f, -0.22f));
    // Same height and depth as the shadowed point, moved 1.2 units sideways, so open green is
    // compared with green at the same distance along z.
    const glm::vec2 lit = project(centre + engine::Vec3(1.2f, -0.24f, -0.22f));
    const rendertest::Rgb s = shot.meanAround(int(shadowed.x), int(shadowed.y), 2), l = shot.meanAround(int(lit.x), int(lit.y), 2);
    // Compared with the green beside it rather than with a fixed value, so the check doesn't
    // depend on the overall brightness.
    EXPECT_LT(s.g, l.g - 15) << "shadow " << s.text() << " against open green " << l.text();
}

TEST_F(SceneInWindowTest, TheShotButtonPictureIsDrawnOverTheView) {
    engine::GameObject* o = engine::find("Shot Button");
    ASSERT_NE(o, nullptr);
    const engine::Rect r = o->getComponent<engine::ImageElement>()->guiRect();
    int w = 0, h = 0, comp = 0;
    const std::string path = (std::filesystem::path(POCKETPUTT_GENERATED_DIR) / "textures" / "ShotButton.png").string();
    // Four channels are forced, so a texel is 4 bytes wide and its alpha is at index 3. The buffer
    // is freed after the loops; the checks in between are EXPECTs, which don't return early.
    unsigned char* tex = stbi_load(path.c_str(), &w, &h, &comp, 4);
    ASSERT_NE(tex, nullptr);
    // Where the picture is opaque and even, the screen shows its colour.
    auto texel = [&](int x, int y) { return tex + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4; };
    // True when the 9 by 9 block round a texel is fully opaque and each texel's summed channel
    // difference from the middle is at most 20. At such a spot, scaling or a slight shift hardly
    // changes the colour, and the view behind doesn't show through. The caller's margin of a tenth
    // keeps the block inside pictures of at least 40 texels a side.
    auto even = [&](int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const unsigned char *a = texel(x, y), *b = texel(x + dx, y + dy);
                if (b[3] < 255 || std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 20) return false;
            }
        return true;
    };
    int compared = 0;
    // Steps over the picture in fractions, about 16 a side, leaving out its outer tenth.
    for (float fy = 0.1f; fy < 0.9f; fy += 0.05f)
        for (float fx = 0.1f; fx < 0.9f; fx += 0.05f) {
            const int tx = int(fx * float(w)), ty = int(fy * float(h));
            if (!even(tx, ty)) continue;
            const unsigned char* t = texel(tx, ty);
            // The same fractions pick the texel and the screen pixel, so the picture may be drawn
            // at any size.
            const rendertest::Rgb s = shot.at(int(r.x + fx * r.width), int(r.y + fy * r.height));
            // The limit is for the three channels added up, 15 each on average.
            EXPECT_LT(std::abs(s.r - t[0]) + std::abs(s.g - t[1]) + std::abs(s.b - t[2]), 45)
                << "at " << fx << ", " << fy << ": screen " << s.text() << " picture (" << int(t[0]) << ", " << int(t[1]) << ", " << int(t[2]) << ")";
            ++compared;
        }
    stbi_image_free(tex);
    // Without this, a picture with no even spot would pass with nothing compared.
    EXPECT_GE(compared, 10) << "enough even, opaque spots in the picture to compare";
}

}  // namespace
