// The course geometry: slabs, the green with its opening, the cup.
#include <gtest/gtest.h>

#include <cmath>

#include "course/CourseMeshes.h"

namespace {

using course::Vec2;
using engine::Vec3;

// Whether a point (x, z) lies on a triangle of the mesh's upward-facing surface at y = 0.
bool coveredOnTop(const engine::Mesh& m, Vec2 p) {
    for (std::size_t i = 0; i + 2 < m.submeshes[0].size(); i += 3) {
        const Vec3 a = m.positions[m.submeshes[0][i]], b = m.positions[m.submeshes[0][i + 1]], c = m.positions[m.submeshes[0][i + 2]];
        if (std::abs(a.y) > 1e-5f || std::abs(b.y) > 1e-5f || std::abs(c.y) > 1e-5f) continue;
        auto side = [&](Vec3 u, Vec3 v) { return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x); };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// Every triangle faces the way its stored normal says.
void expectWindingMatchesNormals(const engine::Mesh& m) {
    for (const auto& list : m.submeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vec3 a = m.positions[list[i]], b = m.positions[list[i + 1]], c = m.positions[list[i + 2]];
            EXPECT_GE(glm::dot(glm::cross(b - a, c - a), m.normals[list[i]]), 0);
        }
}

TEST(CourseMeshes, ConvexOutlinesAreRecognised) {
    struct Case {
        std::vector<Vec2> outline;
        bool convex;
    };
    const Case cases[] = {
        {course::rectangle(2, 3), true},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {{{0, 0}, {2, 0}, {1, 1}}, true},
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, false},
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false},
        {{{0, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(course::isConvex(c.outline), c.convex) << c.outline.size();
}

TEST(CourseMeshes, ASlabIsClosedAndCoversItsOutline) {
    auto m = course::slab({{-1, -1}, {1, -1}, {1.5f, 1}, {-1, 1}}, 0.1f, 1);
    expectWindingMatchesNormals(*m);
    EXPECT_TRUE(coveredOnTop(*m, {0, 0}));
    EXPECT_TRUE(coveredOnTop(*m, {1.2f, 0.5f}));
    EXPECT_FALSE(coveredOnTop(*m, {1.4f, -0.9f}));
    EXPECT_FLOAT_EQ(m->boundsMin.y, -0.1f);
    EXPECT_FLOAT_EQ(m->boundsMax.y, 0);
}

TEST(CourseMeshes, TheGreenHasARoundOpeningAtTheCup) {
    const Vec2 cup{0.3f, -0.4f};
    auto m = course::slabWithHole(course::rectangle(2, 3), cup, 0.11f, 0.1f, 1);
    expectWindingMatchesNormals(*m);
    for (float angle = 0; angle < 6.28f; angle += 0.3f) {
        const Vec2 d{std::cos(angle), std::sin(angle)};
        EXPECT_FALSE(coveredOnTop(*m, cup + d * 0.105f)) << "open inside the rim at " << angle;
        EXPECT_TRUE(coveredOnTop(*m, cup + d * 0.12f)) << "solid just outside the rim at " << angle;
    }
    EXPECT_TRUE(coveredOnTop(*m, {-0.99f, 1.49f})) << "the corners are covered";
    EXPECT_TRUE(coveredOnTop(*m, {0.99f, -1.49f}));
}

TEST(CourseMeshes, TheCupHasAWallSeenFromInsideAndAFloor) {
    auto m = course::cup(0.11f, 0.15f);
    ASSERT_EQ(m->submeshes.size(), 2u);
    expectWindingMatchesNormals(*m);
    for (std::uint32_t i : m->submeshes[0]) {
        const Vec3 p = m->positions[i];
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.11f, 1e-4f);
        EXPECT_LT(glm::dot(m->normals[i], Vec3{p.x, 0, p.z}), 0) << "the wall faces the axis";
    }
    for (std::uint32_t i : m->submeshes[1]) EXPECT_FLOAT_EQ(m->positions[i].y, -0.15f);
}

}  // namespace
