// The course geometry: slabs, the green with its opening, the cup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "course/CourseMeshes.h"
#include "support/MeshQueries.h"

namespace {

using course::Vec2;
using engine::Vec3;

using testsupport::coveredOnTop;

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
    // The cup's wall lines the opening: a face of the green there would fight it in depth.
    for (std::uint32_t i : m->submeshes[0])
        EXPECT_GT(glm::length(Vec2(m->positions[i].x, m->positions[i].z) - cup) + 1e-4f, 0.11f);
    for (std::size_t i = 0; i + 2 < m->submeshes[0].size(); i += 3) {
        const Vec3 a = m->positions[m->submeshes[0][i]], b = m->positions[m->submeshes[0][i + 1]], c = m->positions[m->submeshes[0][i + 2]];
        const Vec3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::length(Vec2(mid.x, mid.z) - cup), 0.11f) << "no face on the rim's circle";
    }
    EXPECT_TRUE(coveredOnTop(*m, {-0.99f, 1.49f})) << "the corners are covered";
    EXPECT_TRUE(coveredOnTop(*m, {0.99f, -1.49f}));
}

// A triangle is set up for every screen tile its bounds touch, so the green's
// top is made of triangles that fill their bounds, not of long slivers.
TEST(CourseMeshes, TheGreensTopIsMadeOfTrianglesThatFillTheirBounds) {
    const struct {
        const char* name;
        std::vector<Vec2> outline;
        Vec2 cup;
    } cases[] = {{"rectangle", course::rectangle(1.6f, 3), {0, 0.3f}},
                 {"cup near a corner", course::rectangle(2, 2), {0.7f, -0.7f}},
                 {"pentagon", {{-1, -1}, {1, -1}, {1.4f, 0.5f}, {0, 1.5f}, {-1.4f, 0.5f}}, {0.2f, 0}}};
    for (const auto& c : cases) {
        auto m = course::slabWithHole(c.outline, c.cup, 0.11f, 0.1f, 1);
        expectWindingMatchesNormals(*m);
        float area = 0, bounds = 0;
        for (std::size_t i = 0; i + 2 < m->submeshes[0].size(); i += 3) {
            const Vec3 a = m->positions[m->submeshes[0][i]], b = m->positions[m->submeshes[0][i + 1]], d = m->positions[m->submeshes[0][i + 2]];
            if (a.y != 0 || b.y != 0 || d.y != 0) continue;
            area += glm::length(glm::cross(b - a, d - a)) / 2;
            bounds += (std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x})) * (std::max({a.z, b.z, d.z}) - std::min({a.z, b.z, d.z}));
        }
        EXPECT_LT(bounds, 3 * area) << c.name << ": bounds " << bounds / area << " times the area";
        // No cracks: an edge inside the top is shared by exactly two of its
        // triangles, end to end; only the outline and the rim stand alone.
        std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> edges;
        for (std::size_t i = 0; i + 2 < m->submeshes[0].size(); i += 3) {
            const Vec3 t[] = {m->positions[m->submeshes[0][i]], m->positions[m->submeshes[0][i + 1]], m->positions[m->submeshes[0][i + 2]]};
            if (t[0].y != 0 || t[1].y != 0 || t[2].y != 0) continue;
            for (int k = 0; k < 3; ++k) {
                std::pair<float, float> a{t[k].x, t[k].z}, b{t[(k + 1) % 3].x, t[(k + 1) % 3].z};
                if (b < a) std::swap(a, b);
                ++edges[{a, b}];
            }
        }
        auto onRim = [&](std::pair<float, float> p) { return std::abs(glm::length(Vec2(p.first, p.second) - c.cup) - 0.11f) < 1e-4f; };
        auto onOutline = [&](std::pair<float, float> p) {
            for (std::size_t k = 0; k < c.outline.size(); ++k) {
                const Vec2 a = c.outline[k], e = c.outline[(k + 1) % c.outline.size()] - a, x{p.first, p.second};
                if (std::abs(e.x * (x - a).y - e.y * (x - a).x) / glm::length(e) < 1e-4f) return true;
            }
            return false;
        };
        for (const auto& [edge, uses] : edges) {
            const bool boundary = (onRim(edge.first) && onRim(edge.second)) || (onOutline(edge.first) && onOutline(edge.second));
            EXPECT_EQ(uses, boundary ? 1 : 2) << c.name << ": edge " << edge.first.first << "," << edge.first.second << " - "
                                              << edge.second.first << "," << edge.second.second;
        }
        // Covered up to the outline and the rim, and nowhere else.
        for (float angle = 0; angle < 6.28f; angle += 0.4f) {
            const Vec2 d{std::cos(angle), std::sin(angle)};
            EXPECT_FALSE(coveredOnTop(*m, c.cup + d * 0.105f)) << c.name << ": open inside the rim at " << angle;
            EXPECT_TRUE(coveredOnTop(*m, c.cup + d * 0.12f)) << c.name << ": solid outside the rim at " << angle;
        }
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            const Vec2 corner = c.outline[i], centre = (c.outline[(i + 2) % c.outline.size()] + c.outline[(i + 1) % c.outline.size()]) * 0.5f;
            EXPECT_TRUE(coveredOnTop(*m, glm::mix(corner, centre, 0.02f))) << c.name << ": near corner " << i;
            EXPECT_FALSE(coveredOnTop(*m, glm::mix(corner, centre, -0.05f))) << c.name << ": beyond corner " << i;
        }
    }
}

// The area of the vertical faces of the mesh above y = 0 whose winding faces `outward`.
float skirtArea(const engine::Mesh& m, Vec3 outward) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < m.submeshes[0].size(); i += 3) {
        const Vec3 a = m.positions[m.submeshes[0][i]], b = m.positions[m.submeshes[0][i + 1]], c = m.positions[m.submeshes[0][i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (std::min({a.y, b.y, c.y}) < -1e-5f || glm::dot(glm::normalize(face), outward) < 0.99f) continue;
        area += glm::length(face) / 2;
    }
    return area;
}

TEST(CourseMeshes, GroundUnderAPlayingSurfaceIsLeftOutAndItsGapClosed) {
    // A 10 x 10 slab; an opening 2 x 4 in its middle whose cover lies 0.1 above
    // the top, and one running off the slab's +x edge, flush on the top.
    auto m = course::slabWithOpenings(10, 10, {{{-1, -2}, {1, 2}, 0.1f}, {{4, -1}, {7, 1}, 0}}, 0.2f, 1);
    expectWindingMatchesNormals(*m);
    EXPECT_FALSE(coveredOnTop(*m, {0, 0}));
    EXPECT_FALSE(coveredOnTop(*m, {0.9f, 1.9f}));
    EXPECT_FALSE(coveredOnTop(*m, {4.5f, 0}));
    for (Vec2 p : {Vec2{1.1f, 0}, Vec2{0, 2.1f}, Vec2{-4.9f, -4.9f}, Vec2{4.9f, 4.9f}, Vec2{3.9f, 0}, Vec2{4.5f, 1.1f}})
        EXPECT_TRUE(coveredOnTop(*m, p)) << p.x << ", " << p.y;
    // The raised cover's gap is closed all round, facing out of the opening;
    // the flush one needs nothing.
    EXPECT_NEAR(skirtArea(*m, {1, 0, 0}), 4 * 0.1f, 1e-4f);
    EXPECT_NEAR(skirtArea(*m, {-1, 0, 0}), 4 * 0.1f, 1e-4f);
    EXPECT_NEAR(skirtArea(*m, {0, 0, 1}), 2 * 0.1f, 1e-4f);
    EXPECT_NEAR(skirtArea(*m, {0, 0, -1}), 2 * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(m->boundsMin.y, -0.2f);
}

TEST(CourseMeshes, AbuttingOpeningsShareNoSkirtAndALowerOneIsClosedToTheHigher) {
    // A fairway and a green end to end at z = 2, the green's underside higher.
    auto m = course::slabWithOpenings(10, 10, {{{-1, -2}, {1, 2}, 0.1f}, {{-1, 2}, {1, 4}, 0.3f}}, 0.2f, 1);
    expectWindingMatchesNormals(*m);
    EXPECT_FALSE(coveredOnTop(*m, {0, 2}));
    // Toward -z: the fairway's far end (0.1) and the green's face over the fairway (0.3).
    EXPECT_NEAR(skirtArea(*m, {0, 0, -1}), 2 * 0.1f + 2 * 0.3f, 1e-4f);
    EXPECT_NEAR(skirtArea(*m, {0, 0, 1}), 2 * 0.3f, 1e-4f);
    EXPECT_NEAR(skirtArea(*m, {1, 0, 0}), 4 * 0.1f + 2 * 0.3f, 1e-4f);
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
