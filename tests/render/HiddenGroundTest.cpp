// Cutting out the ground that a solid box hides from the eye: what a box's
// shadow on the ground covers, what of a floor triangle is left, that no crack
// opens between the pieces, and which meshes count as boxes and floors.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Resources.h"
#include "platform/gl/HiddenGround.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using platform::gl::FloorTriangle;
using platform::gl::FloorVertex;
using platform::gl::Shadow;

FloorVertex at(float x, float z) {
    FloorVertex v;
    v.position = {x, 0, z};
    v.uv = {x * 0.5f, z * 0.25f};
    v.rim = x + 2 * z;   // any linear function: pieces must carry it on unchanged
    return v;
}

FloorTriangle triangle(Vec2 a, Vec2 b, Vec2 c) { return {{at(a.x, a.y), at(b.x, b.y), at(c.x, c.y)}, {}}; }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Whether the appended triangles cover the point of the floor plane.
bool covered(const std::vector<FloorVertex>& out, Vec2 p) {
    for (std::size_t i = 0; i + 2 < out.size(); i += 3)
        if (insideTriangle(p, {out[i].position.x, out[i].position.z}, {out[i + 1].position.x, out[i + 1].position.z},
                           {out[i + 2].position.x, out[i + 2].position.z}))
            return true;
    return false;
}

// Signed distance from the shadow's outline, negative inside.
float distanceOutside(const Shadow& s, Vec2 p) {
    float worst = -1e30f;
    for (int i = 0; i < s.count; ++i) {
        const Vec2 a = s.points[i], b = s.points[(i + 1) % s.count];
        worst = std::max(worst, -cross(b - a, p - a) / glm::length(b - a));
    }
    return worst;
}

// A wall of a box standing 1 m ahead of an eye 1 m up, across the view,
// just clear of the ground.
std::array<Vec3, 8> wallCorners() {
    std::array<Vec3, 8> c{};
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? 1.0f : -1.0f, (i & 2) ? 0.4f : 0.001f, (i & 4) ? 1.1f : 1.0f};
    return c;
}
const Vec3 kEye{0, 1, 0};

TEST(HiddenGroundTest, ABoxShadowsTheGroundBehindItAsSeenFromTheEye) {
    Shadow s;
    ASSERT_TRUE(platform::gl::shadowOf(wallCorners(), kEye, 0, s));
    // The top edge 1.1 m away at 0.4 m casts to 1.1 / 0.6 m on the ground.
    EXPECT_NEAR(s.max.y, 1.1f / 0.6f, 1e-4f);
    EXPECT_NEAR(s.min.y, 1.0f / 0.999f, 1e-4f);
    EXPECT_LT(distanceOutside(s, {0, 1.5f}), 0) << "behind the wall";
    EXPECT_GT(distanceOutside(s, {0, 2.0f}), 0) << "beyond what the wall's top hides";
    EXPECT_GT(distanceOutside(s, {0, 0.9f}), 0) << "in front of the wall";
    EXPECT_GT(distanceOutside(s, {2.0f, 1.2f}), 0) << "beside the wall";
    // A box at the eye's height, or reaching the plane, hides nothing certain.
    auto tall = wallCorners(), sunk = wallCorners();
    for (Vec3& c : tall) c.y = c.y > 0.1f ? 1.0f : c.y;
    for (Vec3& c : sunk) c.y = c.y > 0.1f ? c.y : 0.0f;
    EXPECT_FALSE(platform::gl::shadowOf(tall, kEye, 0, s));
    EXPECT_FALSE(platform::gl::shadowOf(sunk, kEye, 0, s));
}

TEST(HiddenGroundTest, AShrunkBoxKeepsItsMiddleAndLosesTheMarginOnEveryFace) {
    const engine::Mat4 model = glm::translate(engine::Mat4(1), Vec3(5, 0, 0)) * glm::scale(engine::Mat4(1), Vec3(2, 1, 1));
    Vec3 min(-0.5f), max(0.5f);
    platform::gl::shrinkBox(min, max, model, 0.1f);
    EXPECT_NEAR(min.x, -0.45f, 1e-5f) << "0.1 in the world is 0.05 of a box stretched twice";
    EXPECT_NEAR(max.y, 0.4f, 1e-5f);
    // Never past a quarter of the size: a thin board keeps half its thickness.
    Vec3 thinMin(-0.5f, -0.5f, -0.05f), thinMax(0.5f, 0.5f, 0.05f);
    platform::gl::shrinkBox(thinMin, thinMax, engine::Mat4(1), 0.1f);
    EXPECT_NEAR(thinMax.z - thinMin.z, 0.05f, 1e-5f);
}

TEST(HiddenGroundTest, WhatTheShadowsLeaveOfATriangleIsDrawnAndWhatTheyHideIsNot) {
    Shadow s;
    ASSERT_TRUE(platform::gl::shadowOf(wallCorners(), kEye, 0, s));
    constexpr float kGrow = 0.001f;
    struct Case {
        const char* name;
        FloorTriangle t;
    } cases[] = {
        {"counter-clockwise", triangle({-3, 0.5f}, {3, 0.5f}, {0, 4})},
        {"clockwise", triangle({-3, 0.5f}, {0, 4}, {3, 0.5f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FloorVertex> out;
        const int n = platform::gl::appendVisiblePart(c.t, std::span(&s, 1), kGrow, out);
        ASSERT_EQ(n, int(out.size()));
        ASSERT_GT(n, 3) << "the triangle is cut";
        const Vec2 a{c.t.v[0].position.x, c.t.v[0].position.z}, b{c.t.v[1].position.x, c.t.v[1].position.z},
            d{c.t.v[2].position.x, c.t.v[2].position.z};
        const float winding = cross(b - a, d - a);
        for (std::size_t i = 0; i + 2 < out.size(); i += 3) {
            const Vec2 p0{out[i].position.x, out[i].position.z}, p1{out[i + 1].position.x, out[i + 1].position.z},
                p2{out[i + 2].position.x, out[i + 2].position.z};
            EXPECT_GE(cross(p1 - p0, p2 - p0) * winding, 0) << "pieces keep the triangle's winding";
        }
        for (const FloorVertex& v : out) {
            EXPECT_NEAR(v.rim, v.position.x + 2 * v.position.z, 1e-4f) << "values carried over as the triangle has them";
            EXPECT_NEAR(v.uv.x, v.position.x * 0.5f, 1e-5f);
            EXPECT_EQ(v.position.y, 0);
        }
        // Sample the triangle: what lies clear of the shadow is drawn, with no
        // crack between pieces; what lies well inside it is left out.
        int drawnInside = 0, missedOutside = 0;
        for (float x = -3; x <= 3; x += 0.0137f)
            for (float z = 0.5f; z <= 4; z += 0.0137f) {
                const Vec2 p{x, z};
                if (!insideTriangle(p, a, b, d)) continue;
                const float outside = distanceOutside(s, p);
                if (outside > 1e-4f && !covered(out, p)) ++missedOutside;
                if (outside < -5 * kGrow && covered(out, p)) ++drawnInside;
            }
        EXPECT_EQ(missedOutside, 0);
        EXPECT_EQ(drawnInside, 0);
    }
}

TEST(HiddenGroundTest, ATriangleNoShadowTouchesIsKeptWholeAndOneInsideOneIsDropped) {
    Shadow s;
    ASSERT_TRUE(platform::gl::shadowOf(wallCorners(), kEye, 0, s));
    std::vector<FloorVertex> out;
    const FloorTriangle aside = triangle({5, 0}, {6, 0}, {5, 1});
    EXPECT_EQ(platform::gl::appendVisiblePart(aside, std::span(&s, 1), 0.001f, out), 3);
    EXPECT_EQ(out[1].position, aside.v[1].position);
    out.clear();
    EXPECT_EQ(platform::gl::appendVisiblePart(triangle({-0.2f, 1.2f}, {0.2f, 1.2f}, {0, 1.5f}), std::span(&s, 1), 0.001f, out), 0);
}

// Neighbours cut along their shared edge still meet: the pieces reach over
// it. Over the floor's own border they do not reach.
TEST(HiddenGroundTest, PiecesReachOverSharedEdgesButNotOverTheFloorsBorder) {
    Shadow s;
    ASSERT_TRUE(platform::gl::shadowOf(wallCorners(), kEye, 0, s));
    std::vector<FloorTriangle> floor = {triangle({-3, 0.5f}, {3, 0.5f}, {3, 4}), triangle({-3, 0.5f}, {3, 4}, {-3, 4})};
    platform::gl::markBorders(floor);
    EXPECT_TRUE(floor[0].border[0] && floor[0].border[1] && !floor[0].border[2]) << "the diagonal is shared";
    EXPECT_TRUE(!floor[1].border[0] && floor[1].border[1] && floor[1].border[2]);
    std::vector<FloorVertex> out;
    for (const FloorTriangle& t : floor) platform::gl::appendVisiblePart(t, std::span(&s, 1), 0.001f, out);
    int missed = 0;
    for (float x = -2.99f; x < 3; x += 0.0101f)
        for (float z = 0.51f; z < 4; z += 0.0101f)
            if (distanceOutside(s, {x, z}) > 1e-4f && !covered(out, {x, z})) ++missed;
    EXPECT_EQ(missed, 0);
    for (const FloorVertex& v : out) {
        EXPECT_GE(v.position.x, -3 - 1e-5f);
        EXPECT_LE(v.position.x, 3 + 1e-5f);
        EXPECT_GE(v.position.z, 0.5f - 1e-5f);
        EXPECT_LE(v.position.z, 4 + 1e-5f);
    }
}

TEST(HiddenGroundTest, OnlyAClosedBoxFillsItsBoundsAndOnlyUpFacingFlatTrianglesAreFloor) {
    EXPECT_TRUE(platform::gl::fillsItsBounds(*engine::meshes::cube()));
    EXPECT_FALSE(platform::gl::fillsItsBounds(*engine::meshes::sphere()));
    engine::Mesh open = *engine::meshes::cube();
    open.submeshes[0].resize(open.submeshes[0].size() - 6);   // one face fewer
    EXPECT_FALSE(platform::gl::fillsItsBounds(open));

    FloorTriangle flat = triangle({0, 0}, {1, 0}, {0, 1});
    EXPECT_TRUE(platform::gl::isFloorTriangle(flat));
    FloorTriangle sloped = flat;
    sloped.v[2].position.y = 0.1f;
    EXPECT_FALSE(platform::gl::isFloorTriangle(sloped));
    FloorTriangle facingDown = flat;
    for (FloorVertex& v : facingDown.v) v.normal = {0, -1, 0};
    EXPECT_FALSE(platform::gl::isFloorTriangle(facingDown));
}

}  // namespace
