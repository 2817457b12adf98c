// The renderer culls back faces, so every built-in mesh must wind its
// triangles counter-clockwise seen from outside: the triangle's own normal
// (by the right-hand rule) points the way its vertex normals do.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Resources.h"

namespace {

TEST(BuiltInMeshWindingTest, EveryTriangleFacesTheWayItsNormalsPoint) {
    const struct {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
    } cases[] = {{"Cube", engine::meshes::cube()},
                 {"Sphere", engine::meshes::sphere()},
                 {"Sphere, coarse", engine::meshes::sphere(8, 12)},
                 {"Cylinder", engine::meshes::cylinder()},
                 {"Cylinder, coarse", engine::meshes::cylinder(12)},
                 {"Plane", engine::meshes::plane()},
                 {"Quad", engine::meshes::quad()}};
    for (const auto& c : cases) {
        const engine::Mesh& m = *c.mesh;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        int wrong = 0, degenerate = 0, total = 0;
        for (const auto& sub : m.submeshes)
            for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                const engine::Vec3 a = m.positions[sub[i]], b = m.positions[sub[i + 1]], d = m.positions[sub[i + 2]];
                const engine::Vec3 face = glm::cross(b - a, d - a);
                const engine::Vec3 normal = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
                ++total;
                if (glm::length(face) < 1e-6f) ++degenerate;  // the sphere's poles
                else if (glm::dot(face, normal) <= 0) ++wrong;
            }
        EXPECT_GT(total, 0) << c.name;
        EXPECT_EQ(wrong, 0) << c.name << ": " << wrong << " of " << total << " triangles face inwards";
        EXPECT_LE(degenerate, total / 4) << c.name;
    }
}

}  // namespace
