// What the 3D view draws, decided without a window: what the camera cannot
// see is left out; opaque surfaces are listed near to far and see-through
// ones far to near; an object that a point light reaches in part is listed
// in scissored parts with the light only on those it falls on, when that
// spares enough pixels; the view is the camera of highest depth; and the
// scene's lighting, when it has one, sets the frame's ambient, fog and sky.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/SceneLighting.h"
#include "platform/gl/FrameList.h"
#include "support/EngineFixture.h"

// The list is decided with no GL at all.
#ifdef EPOXY_GL_H
#error "FrameList.h brings in GL"
#endif

namespace {

using engine::Vec3;
using platform::gl::DrawItem;
using platform::gl::PixelRect;

// The GPU's copies made up: each mesh laid out as for its upload, with a
// vertex array number of its own, and kept, so no later mesh takes its address.
class MadeUpCopies final : public platform::gl::DrawResources {
public:
    // The number texture() gives when there is no picture, and the one it gives for any picture:
    // tests that told two pictures apart by number would fail.
    static constexpr std::uint32_t kWhite = 1, kPicture = 2;
    // A null mesh, or one with no positions or no submeshes, gets nullptr. The first request for a
    // mesh lays it out, and later requests for the same mesh return the same shape without laying
    // it out again.
    const platform::gl::MeshShape* mesh(const std::shared_ptr<engine::Mesh>& m) override {
        if (!m || m->positions.empty() || m->submeshes.empty()) return nullptr;
        // Keyed by address, so two meshes with equal contents still count as two. Entries of a
        // std::map stay where they are when others are added, which keeps the returned shape
        // pointers valid as more meshes arrive.
        auto [it, fresh] = shapes_.try_emplace(m.get());
        Copy& copy = it->second;
        if (fresh) {
            copy.mesh = m;
            platform::gl::layOutMesh(*m, vertices_, indices_, copy.shape);
            // The new entry is already in the map, so the numbers run 1, 2, 3 and never reach 0,
            // which in GL means no vertex array.
            copy.shape.vertexArray = std::uint32_t(shapes_.size());
        }
        return &copy.shape;
    }
    std::uint32_t texture(const std::shared_ptr<engine::Texture>& t) override { return t ? kPicture : kWhite; }

private:
    struct Copy {
        std::shared_ptr<engine::Mesh> mesh;
        platform::gl::MeshShape shape;
    };
    std::map<const engine::Mesh*, Copy> shapes_;
    // One pair of buffers is handed to layOutMesh for each new mesh; the shapes are the only
    // result the class gives out.
    std::vector<platform::gl::MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Each test fills the scene through the helpers, calls build(), and then reads `list`. The
// references the helpers return let a test change a component further before that call.
class FrameListTest : public testsupport::EngineFixture {
protected:
    // Both build() and pixelOf() use this size; they must agree, or the computed pixels would not
    // match the scissors.
    static constexpr int kWidth = 1280, kHeight = 720;

    // A camera at `position`, turned by `degrees` (looking along +z unturned).
    engine::Camera& addCamera(Vec3 position, Vec3 degrees = Vec3(0), float depth = 0) {
        engine::GameObject& o = e.objects.create("Camera");
        o.transform().localPosition = position;
        o.transform().localRotation = engine::math::euler(degrees);
        engine::Camera* c = o.addComponent<engine::Camera>();
        c->depth = depth;
        return *c;
    }
    engine::MeshRenderer& addObject(const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 position, Vec3 scale = Vec3(1),
                                    bool transparent = false) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().localPosition = position;
        o.transform().localScale = scale;
        o.addComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        engine::MeshRenderer* r = o.addComponent<engine::MeshRenderer>();
        r->material().transparent = transparent;
        return *r;
    }
    engine::MeshRenderer& addBox(const char* name, Vec3 position, bool transparent = false) {
        return addObject(name, engine::meshes::cube(), position, Vec3(1), transparent);
    }
    void addPointLight(Vec3 position, float range) {
        engine::GameObject& o = e.objects.create("Lamp");
        o.transform().localPosition = position;
        engine::Light* l = o.addComponent<engine::Light>();
        l->type = "point";
        l->range = range;
    }
    // Call this after every change to the scene and before reading `list`. The same list is built
    // again and again, so the tests also cover what an earlier frame could leave behind.
    void build() { list.build(e.objects, kWidth, kHeight, look, copies); }

    // The items that draw the renderer's first slot, from either list.
    std::vector<const DrawItem*> itemsOf(const engine::MeshRenderer& r) const {
        // Items are matched by the address of the renderer's first material, so two boxes with
        // equal materials stay apart. The pointers lead into the list's own vectors: read them
        // before the next build().
        std::vector<const DrawItem*> found;
        for (const auto* items : {&list.opaque(), &list.transparent()})
            for (const DrawItem& i : *items)
                if (i.material == &r.materials[0]) found.push_back(&i);
        return found;
    }
    // The names of the objects whose items make up `items`, in order.
    static std::vector<std::string> namesIn(const std::vector<DrawItem>& items, const std::vector<const engine::MeshRenderer*>& renderers) {
        // A renderer listed in several parts gives its name once for each part, and an item of a
        // renderer that was not passed in gives none.
        std::vector<std::string> names;
        for (const DrawItem& i : items)
            for (const engine::MeshRenderer* r : renderers)
                if (i.material == &r->materials[0]) names.push_back(r->gameObject().name);
        return names;
    }
    // The pixel, counted from the bottom as GL does, where the list's camera shows a world point.
    glm::vec2 pixelOf(Vec3 world) const {
        // Needs a build() first, as the matrix is the list's. Dividing by w gives -1 to 1 across
        // the view, which becomes 0 to 1280 and 0 to 720: a point in the centre lands on (640,
        // 360). The point must lie in front of the camera, or the division mirrors it.
        const glm::vec4 clip = list.viewProjection() * glm::vec4(world, 1);
        return {(clip.x / clip.w + 1) * 0.5f * kWidth, (clip.y / clip.w + 1) * 0.5f * kHeight};
    }
    // The low edges count as inside and the high ones do not, so a pixel on the border of two
    // adjoining parts belongs to just one. With parts 0 to 640 and 640 to 1280, x = 640 is in the
    // second only.
    static bool holds(const PixelRect& r, glm::vec2 p) { return r.x0 <= p.x && p.x < r.x1 && r.y0 <= p.y && p.y < r.y1; }

    platform::gl::FrameList list;
    // Left at its defaults and passed to every build(); the lighting tests compare against it when
    // the scene sets nothing of its own.
    platform::gl::WorldLook look;
    MadeUpCopies copies;
};

// Every case after the first two spoils a single condition of the plain "in front" case, so a
// failure names its cause. The box over the left edge spans x from -5.9 to -4.9: its middle may be
// out of view while a part still shows.
TEST_F(FrameListTest, WhatTheCameraCannotSeeIsLeftOut) {
    constexpr int kHiddenLayer = 5;
    const struct {
        const char* what;
        Vec3 position;
        int layer;
        bool rendererOn, active;
        bool listed;
    } cases[] = {
        {"in front", {0, 0, 5}, 0, true, true, true},
        {"half out over the view's left edge", {-5.4f, 0, 5}, 0, true, true, true},
        {"behind the camera", {0, 0, -3}, 0, true, true, false},
        {"off to the side", {-12, 0, 5}, 0, true, true, false},
        {"above the view", {0, 9, 5}, 0, true, true, false},
        {"beyond the far clip", {0, 0, 510}, 0, true, true, false},
        {"on a layer the camera leaves out", {0, 0, 5}, kHiddenLayer, true, true, false},
        {"with its renderer switched off", {0, 0, 5}, 0, false, true, false},
        {"on an inactive object", {0, 0, 5}, 0, true, false, false},
    };
    for (const auto& c : cases) {
        // Without this the cameras and boxes of earlier cases would stay and upset the count.
        e.objects.clearScene();
        // 1 << 5 is 32, and its complement has every bit set but that one: layer 0 is still seen,
        // layer 5 is not.
        addCamera({0, 0, 0}).cullingMask = ~(1 << kHiddenLayer);
        engine::MeshRenderer& box = addBox("Box", c.position);
        box.gameObject().layer = c.layer;
        // The renderer's own switch and the object's active state are separate, and either one
        // alone must keep the box out.
        box.setEnabled(c.rendererOn);
        if (!c.active) e.objects.setActive(box.gameObject(), false);
        build();
        EXPECT_EQ(list.opaque().size(), c.listed ? 1u : 0u) << c.what;
    }
}

TEST_F(FrameListTest, OpaqueSurfacesComeNearToFarAndSeeThroughOnesFarToNear) {
    addCamera({0, 0, 0});
    std::vector<const engine::MeshRenderer*> all;
    const struct {
        const char* name;
        float z;
        bool transparent;
    } objects[] = {{"opaque 6", 6, false}, {"glass 4", 4, true}, {"opaque 2", 2, false},
                   {"glass 8", 8, true},   {"opaque 10", 10, false}, {"glass 3", 3, true}};
    // Created in mixed order, so that creation order cannot pass for sorting. The sideways shift
    // grows with distance (z = 2 gives x = -0.6, z = 10 gives x = 1), which keeps the boxes from
    // standing in one line.
    for (const auto& o : objects) all.push_back(&addBox(o.name, {o.z * 0.2f - 1, 0, o.z}, o.transparent));
    build();
    // Near surfaces first let the depth test reject what lies behind them; blending needs the
    // opposite order, each surface going over what is already behind it.
    EXPECT_EQ(namesIn(list.opaque(), all), (std::vector<std::string>{"opaque 2", "opaque 6", "opaque 10"}));
    EXPECT_EQ(namesIn(list.transparent(), all), (std::vector<std::string>{"glass 8", "glass 4", "glass 3"}));
}

TEST_F(FrameListTest, APointLightSplitsWhatItReachesInPartWhereThatSparesEnoughPixels) {
    // Looking down at wide ground from above, a lamp's reach falls on a few
    // metres of it, ahead and to the right.
    const Vec3 lamp{2, 0.5f, 8};
    // The lamp hangs 0.5 above the ground, so its reach there is a circle of radius sqrt(1.5² -
    // 0.5²), about 1.41.
    constexpr float kRange = 1.5f;
    const struct {
        const char* what;
        bool ground;       // the wide ground, else a unit box
        Vec3 position;
        bool transparent;
        bool inParts;
        // Compared directly with pointMask, which works because each case has a single lamp: 1
        // with its light, 0 without.
        int lights;        // the lights on the whole object, or on the part under the lamp
    } cases[] = {
        {"ground the light falls on in part", true, {0, 0, 8}, false, true, 1},
        {"see-through ground: whole, so no edge is blended twice", true, {0, 0, 8}, true, false, 1},
        {"a small box the light reaches in part: whole, the parts would cost more", false, lamp + Vec3(1.6f, 0, 0), false, false, 1},
        {"a box inside the light's reach", false, lamp, false, false, 1},
        {"a box beyond it", false, lamp + Vec3(-5, 0, 0), false, false, 0},
    };
    for (const auto& c : cases) {
        e.objects.clearScene();
        addCamera({0, 6, 0}, {35, 0, 0});
        addPointLight(lamp, kRange);
        const engine::MeshRenderer& r = c.ground ? addObject("Ground", engine::meshes::plane(), c.position, {3, 1, 3}, c.transparent)
                                                 : addBox("Box", c.position, c.transparent);
        build();
        const std::vector<const DrawItem*> items = itemsOf(r);
        ASSERT_FALSE(items.empty()) << c.what;
        if (!c.inParts) {
            ASSERT_EQ(items.size(), 1u) << c.what;
            EXPECT_EQ(items[0]->pointMask, c.lights) << c.what;
            // An object drawn whole is scissored to the entire view, not to its own outline.
            EXPECT_EQ(items[0]->scissor, list.view()) << c.what;
            continue;
        }
        EXPECT_GT(items.size(), 1u) << c.what;
        // The part under the lamp runs its light; a part of the ground far
        // from it, near the view's lower left corner, does not.
        const glm::vec2 underLamp = pixelOf(lamp - Vec3(0, 0.5f, 0)), farAway = pixelOf({-6, 0, 4});
        int seenUnder = 0, seenAway = 0;
        for (const DrawItem* i : items) {
            if (holds(i->scissor, underLamp)) {
                ++seenUnder;
                EXPECT_EQ(i->pointMask, c.lights) << c.what << ": under the lamp";
            }
            if (holds(i->scissor, farAway)) {
                ++seenAway;
                EXPECT_EQ(i->pointMask, 0) << c.what << ": far from the lamp";
            }
        }
        // Exactly one: no part there would leave a hole in the ground, and two would draw the
        // pixel twice. The counts also make sure the mask checks in the loop ran at all.
        EXPECT_EQ(seenUnder, 1) << c.what << ": one part under the lamp";
        EXPECT_EQ(seenAway, 1) << c.what << ": one part far from it";
    }
}

// The scenes have no point light, so the ground stays a single item and only the cut can change
// it.
TEST_F(FrameListTest, GroundBehindASolidBoxIsCutOutOfItsFloorWhenSeenInPerspective) {
    const struct {
        const char* what;
        bool wall, orthographic;
        bool cut;
    } cases[] = {
        {"a wall on the ground", true, false, true},
        {"no wall", false, false, false},
        {"a wall, seen orthographic: nothing to hide behind", true, true, false},
    };
    for (const auto& c : cases) {
        e.objects.clearScene();
        addCamera({0, 1, 0}, {10, 0, 0}).orthographic = c.orthographic;
        const engine::MeshRenderer& ground = addObject("Ground", engine::meshes::plane(), {0, 0, 10}, {3, 1, 3});
        // The wall spans x from -4 to 4, y from 0 to 1 and z from 5.9 to 6.1, with the ground
        // running on well behind it.
        if (c.wall) addObject("Wall", engine::meshes::cube(), {0, 0.5f, 6}, {8, 1, 0.2f});
        build();
        const std::vector<const DrawItem*> items = itemsOf(ground);
        ASSERT_EQ(items.size(), 1u) << c.what;
        // A count of 0 means the item has no cut floor.
        EXPECT_EQ(items[0]->cut.count > 0, c.cut) << c.what;
        if (!c.cut) continue;
        // The ground's two triangles, cut around the wall's shadow, come out as more.
        EXPECT_GT(items[0]->cut.count, 6) << c.what;
        // The count is in vertices, and the range must end where the list's cut vertices end: a
        // shorter one would leave some of them undrawn by the ground, a longer one would read past
        // them.
        EXPECT_EQ(std::size_t(items[0]->cut.first + items[0]->cut.count), list.cutFloorVertices().size()) << c.what;
    }
}

TEST_F(FrameListTest, TheViewIsTheCameraOfHighestDepth) {
    // Two cameras at one spot, back to back; the box stands before the first.
    const struct {
        const char* what;
        float aheadDepth, backDepth;
        bool boxListed;
    } cases[] = {
        {"equal depths: the first made", 0, 0, true},
        {"the one turned away higher", 0, 1, false},
        {"the one facing the box higher", 2, 1, true},
    };
    for (const auto& c : cases) {
        e.objects.clearScene();
        engine::Camera& ahead = addCamera({0, 0, 0}, Vec3(0), c.aheadDepth);
        // Half a turn about y makes this camera look along -z, so the box at z = 5 is behind it.
        engine::Camera& back = addCamera({0, 0, 0}, {0, 180, 0}, c.backDepth);
        addBox("Box", {0, 0, 5});
        build();
        // boxListed also tells which camera must win, as only the first one faces the box. The
        // middle case shows that a later camera can win, so the first made is preferred only on a
        // tie.
        EXPECT_EQ(list.camera(), c.boxListed ? &ahead : &back) << c.what;
        EXPECT_EQ(list.opaque().size(), c.boxListed ? 1u : 0u) << c.what;
    }
}

TEST_F(FrameListTest, WithNoCameraTheViewShowsJustTheSky) {
    addCamera({0, 0, 0});
    addBox("Box", {0, 0, 5});
    build();
    // Shows that the box was listed while the camera was on; otherwise the empty lists below would
    // prove nothing.
    ASSERT_EQ(list.opaque().size(), 1u);
    // Goes through the camera the list itself chose, which has to happen before the next build()
    // turns camera() to null.
    list.camera()->gameObject().getComponent<engine::Camera>()->setEnabled(false);
    build();
    EXPECT_EQ(list.camera(), nullptr);
    EXPECT_TRUE(list.opaque().empty());
    EXPECT_TRUE(list.transparent().empty());
}

TEST_F(FrameListTest, TheScenesLightingSetsTheFramesAmbientFogAndSky) {
    engine::Camera& camera = addCamera({0, 0, 0});
    camera.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    // The same red, green and blue as the camera's background: the sky expected whenever no
    // lighting applies.
    const platform::gl::SkyColours daylight = platform::gl::skyColoursFor({0.2f, 0.4f, 0.6f});

    engine::GameObject& night = e.objects.create("Night");
    auto* lighting = night.addComponent<engine::SceneLighting>();
    // All the colours set here differ from one another, so a value copied into the wrong field
    // fails the test.
    lighting->skyAmbient = {0.1f, 0.1f, 0.2f, 1};
    lighting->groundAmbient = {0.05f, 0.04f, 0.03f, 1};
    lighting->zenith = {0.01f, 0.01f, 0.05f, 1};
    lighting->horizon = {0.1f, 0.08f, 0.2f, 1};
    lighting->ground = {0.02f, 0.02f, 0.04f, 1};
    lighting->sunGlow = {0, 0, 0, 1};
    lighting->fogStart = 20;
    lighting->fogEnd = 90;

    const struct {
        const char* what;
        bool lightingOn, objectActive;
        bool lit;
    } cases[] = {
        {"the scene's lighting", true, true, true},
        {"its behaviour switched off", false, true, false},
        {"its object inactive", true, false, false},
    };
    // The scene is kept between cases, so each one sets both switches anew. The unlit cases follow
    // the lit one and would catch its values lingering in the list.
    for (const auto& c : cases) {
        lighting->setEnabled(c.lightingOn);
        night.setActive(c.objectActive);
        build();
        const platform::gl::WorldLook& frame = list.look();
        const platform::gl::SkyColours& sky = list.sky();
        if (c.lit) {
            EXPECT_EQ(frame.skyAmbient, Vec3(0.1f, 0.1f, 0.2f)) << c.what;
            EXPECT_EQ(frame.groundAmbient, Vec3(0.05f, 0.04f, 0.03f)) << c.what;
            EXPECT_EQ(frame.fogStart, 20) << c.what;
            EXPECT_EQ(frame.fogEnd, 90) << c.what;
            EXPECT_EQ(sky.zenith, Vec3(0.01f, 0.01f, 0.05f)) << c.what;
            EXPECT_EQ(sky.horizon, Vec3(0.1f, 0.08f, 0.2f)) << c.what;
            EXPECT_EQ(sky.ground, Vec3(0.02f, 0.02f, 0.04f)) << c.what;
            EXPECT_EQ(sky.sunGlow, Vec3(0)) << c.what;
        } else {
            // Without lighting, ambient and fog come from the look given to build(), while the sky
            // comes from the camera's background.
            EXPECT_EQ(frame.skyAmbient, look.skyAmbient) << c.what;
            EXPECT_EQ(frame.groundAmbient, look.groundAmbient) << c.what;
            EXPECT_EQ(frame.fogStart, look.fogStart) << c.what;
            EXPECT_EQ(frame.fogEnd, look.fogEnd) << c.what;
            EXPECT_EQ(sky.zenith, daylight.zenith) << c.what;
            EXPECT_EQ(sky.horizon, daylight.horizon) << c.what;
            EXPECT_EQ(sky.ground, daylight.ground) << c.what;
            EXPECT_EQ(sky.sunGlow, daylight.sunGlow) << c.what;
        }
    }
}

TEST_F(FrameListTest, ALightingLeftAtItsDefaultsLooksLikeNoneUnderTheDefaultBackground) {
    addCamera({0, 0, 0});
    build();
    // Copied, not referenced: the second build() changes what the list holds, and a reference
    // would compare the new values with themselves.
    const platform::gl::WorldLook none = list.look();
    const platform::gl::SkyColours noneSky = list.sky();
    e.objects.create("Lighting").addComponent<engine::SceneLighting>();
    build();
    EXPECT_EQ(list.look().skyAmbient, none.skyAmbient);
    EXPECT_EQ(list.look().groundAmbient, none.groundAmbient);
    EXPECT_EQ(list.look().fogStart, none.fogStart);
    EXPECT_EQ(list.look().fogEnd, none.fogEnd);
    // The sky is compared loosely because one build computes it from the background and the other
    // takes it from the lighting's fields. The tolerance of 0.0001 is far below one step of an
    // 8-bit colour, about 0.004.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(list.sky().zenith[i], noneSky.zenith[i], 1e-4f);
        EXPECT_NEAR(list.sky().horizon[i], noneSky.horizon[i], 1e-4f);
        EXPECT_NEAR(list.sky().ground[i], noneSky.ground[i], 1e-4f);
        EXPECT_NEAR(list.sky().sunGlow[i], noneSky.sunGlow[i], 1e-4f);
    }
}

}  // namespace
