// What behaviours change at run time shows on the very next frame: a
// material colour, a switched-off renderer, a new mesh, an edited mesh, an
// ignored layer of the shadow projector, a camera of higher depth. And an
// unlit surface inside the shadow's box shows its own colour, unshaded.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "render/WindowFixture.h"

namespace {

using engine::Vec3;

class LiveChangesInWindowTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addMainCamera({0, 0, -4});
        engine::GameObject& box = e.objects.create("Box");
        filter = box.addComponent<engine::MeshFilter>();
        filter->mesh = e.resources.load<engine::Mesh>("Cube");
        renderer = box.addComponent<engine::MeshRenderer>();
        renderer->material().color = {1, 1, 1, 1};
        renderer->material().unlit = true;   // exact colours on screen
    }
    // The screen point of a world point for the camera at (0, 0, -4) looking along +z.
    rendertest::Rgb seen(const rendertest::Picture& p, Vec3 world) {
        engine::Camera* c = engine::findWithTag("MainCamera")->getComponent<engine::Camera>();
        const glm::vec4 clip = c->projection(float(kWidth) / kHeight) * c->view() * glm::vec4(world, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return p.meanAround(int((ndc.x + 1) * 0.5f * kWidth), int((1 - ndc.y) * 0.5f * kHeight), 1);
    }
    static bool isSky(rendertest::Rgb c) { return c.b > c.r + 10; }
    engine::Projector& shadowOnTheBox() {
        engine::GameObject& shadow = e.objects.create("Shadow");
        shadow.transform().localPosition = {0, 0, -2};   // in front of the box, projecting along +z onto it
        auto* projector = shadow.addComponent<engine::Projector>();
        projector->texture = e.resources.load<engine::Texture>("Shadow");
        projector->orthographicSize = 0.8f;
        projector->strength = 1;
        return *projector;
    }
    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(LiveChangesInWindowTest, MaterialRendererAndMeshChangesShowOnTheNextFrame) {
    const Vec3 centre{0, 0, -0.5f}, corner{0.45f, 0.45f, -0.5f};
    rendertest::Picture p = drawn();
    EXPECT_GT(seen(p, centre).g, 240) << "the white box: " << seen(p, centre).text();

    renderer->material().color = {1, 0, 0, 1};
    p = drawn();
    EXPECT_GT(seen(p, centre).r, 240) << seen(p, centre).text();
    EXPECT_LT(seen(p, centre).g, 20) << "the colour of the slot changed: " << seen(p, centre).text();

    renderer->materials = {engine::Material{}};
    renderer->materials[0].color = {0, 0, 1, 1};
    renderer->materials[0].unlit = true;
    p = drawn();
    EXPECT_GT(seen(p, centre).b, 240) << "a new material list: " << seen(p, centre).text();

    filter->mesh = e.resources.load<engine::Mesh>("Sphere");
    p = drawn();
    EXPECT_GT(seen(p, centre).b, 240) << "the sphere covers the middle";
    EXPECT_TRUE(isSky(seen(p, corner)) && seen(p, corner).r > 100) << "but not the box's corner: " << seen(p, corner).text();

    renderer->setEnabled(false);
    p = drawn();
    EXPECT_TRUE(isSky(seen(p, centre)) && seen(p, centre).r > 100) << "a switched-off renderer draws nothing: " << seen(p, centre).text();
}

TEST_F(LiveChangesInWindowTest, AnEditedMeshIsUploadedAgainWhenItsRevisionChanges) {
    auto mesh = engine::meshes::quad();
    mesh->name = "Edited";
    filter->mesh = mesh;
    // The quad faces -z, towards the camera.
    rendertest::Picture p = drawn();
    EXPECT_GT(seen(p, {0, 0, 0}).g, 240) << "the quad in the middle";
    for (Vec3& v : mesh->positions) v += Vec3(1.5f, 0, 0);
    mesh->computeBounds();  // bumps the revision
    p = drawn();
    EXPECT_TRUE(isSky(seen(p, {0, 0, 0}))) << "moved away from the middle: " << seen(p, {0, 0, 0}).text();
    EXPECT_GT(seen(p, {1.5f, 0, 0}).g, 240) << "and drawn where it went";
}

TEST_F(LiveChangesInWindowTest, TheShadowSkipsIgnoredLayersAndTheAimCameraWins) {
    renderer->material().unlit = false;
    filter->gameObject().transform().localScale = {4, 4, 0.2f};
    filter->gameObject().layer = 10;
    engine::Projector* projector = &shadowOnTheBox();
    const struct {
        int ignoreLayers;
        bool shaded;
    } cases[] = {{0, true}, {256, true}, {1280, false}};
    for (const auto& c : cases) {
        projector->ignoreLayers = c.ignoreLayers;
        const rendertest::Picture p = drawn();
        const int middle = seen(p, {0, 0, -0.1f}).g, edge = seen(p, {1.5f, 1.5f, -0.1f}).g;
        EXPECT_EQ(middle < edge - 40, c.shaded) << "mask " << c.ignoreLayers << ": middle " << middle << ", edge " << edge;
    }

    // An aim camera looking away from the box, set above the main camera: the view is its view.
    engine::GameObject& aim = e.objects.create("Aim");
    aim.tag = "ballCam";
    aim.transform().localPosition = {0, 0, -4};
    aim.transform().localRotation = engine::math::euler({0, 180, 0});
    aim.addComponent<engine::Camera>()->depth = 1;
    const rendertest::Picture p = drawn();
    const rendertest::Rgb c = p.meanAround(kWidth / 2, kHeight / 2 - 40, 2);
    EXPECT_TRUE(isSky(c)) << "the aim camera sees sky only: " << c.text();
}

TEST_F(LiveChangesInWindowTest, AnUnlitSurfaceInTheShadowsBoxShowsItsOwnColour) {
    shadowOnTheBox();
    const rendertest::Picture p = drawn();
    const rendertest::Rgb middle = seen(p, {0, 0, -0.1f});
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 240) << "drawn white, not shaded and not left out: " << middle.text();
}

}  // namespace
