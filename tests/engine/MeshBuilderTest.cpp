// Faces added one by one: each is drawn from the side it is meant to face,
// whichever way round its corners were given.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/MeshBuilder.h"

using namespace engine;

namespace {

// Every triangle's own normal (right-hand rule) against `facing`.
void expectAllFace(const Mesh& m, Vec3 facing, const char* what) {
    const auto& list = m.submeshes.at(0);
    ASSERT_FALSE(list.empty()) << what;
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        const Vec3 a = m.positions[list[i]], b = m.positions[list[i + 1]], c = m.positions[list[i + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) continue;  // a collapsed corner's empty triangle
        EXPECT_GT(glm::dot(n, facing), 0) << what << ", triangle " << i / 3;
    }
}

TEST(MeshBuilderTest, QuadsAndTrianglesFaceTheirSideEitherWayRound) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 0, 1}, d{0, 0, 1};
    const Vec3 up{0, 1, 0}, down{0, -1, 0};
    const struct {
        const char* what;
        Vec3 corners[4];
        Vec3 facing;
    } quads[] = {
        {"counter-clockwise seen from below", {a, b, c, d}, down},
        {"clockwise seen from below", {a, d, c, b}, down},
        {"counter-clockwise seen from above", {a, d, c, b}, up},
        {"clockwise seen from above", {a, b, c, d}, up},
        {"one corner collapsed", {a, a, c, d}, up},
    };
    for (const auto& q : quads) {
        auto m = meshes::empty();
        meshes::addQuad(*m, 0, q.corners[0], q.corners[1], q.corners[2], q.corners[3], q.facing, {0, 0}, {1, 0}, {1, 1}, {0, 1}, q.facing);
        EXPECT_EQ(m->positions.size(), 4u) << q.what << ": the corners are shared";
        EXPECT_EQ(m->submeshes[0].size(), 6u) << q.what;
        expectAllFace(*m, q.facing, q.what);
        auto t = meshes::empty();
        meshes::addTriangle(*t, 0, q.corners[0], q.corners[2], q.corners[3], q.facing, {0, 0}, {1, 1}, {0, 1}, q.facing);
        expectAllFace(*t, q.facing, q.what);
    }
}

TEST(MeshBuilderTest, ASideFacingAwayFromItsNormalKeepsTheNormalForLight) {
    // A skirt stands upright but is lit as the ground it stands in for.
    auto m = meshes::empty();
    meshes::addQuad(*m, 0, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0, -1});
    expectAllFace(*m, {0, 0, -1}, "skirt");
    for (const Vec3& n : m->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    EXPECT_EQ(m->uvs, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

}  // namespace
