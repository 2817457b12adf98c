// Round primitives come with a coarser cut that is drawn while they are small
// on screen, and never once a level has changed their geometry.
#include <gtest/gtest.h>

#include "engine/Resources.h"

namespace {

std::size_t triangles(const engine::Mesh& m) {
    std::size_t n = 0;
    for (const auto& sub : m.submeshes) n += sub.size() / 3;
    return n;
}

TEST(MeshDetailTest, RoundPrimitivesAreDrawnCoarserOnlyWhileSmallOnScreen) {
    engine::Resources resources;
    for (const char* name : {"Sphere", "Cylinder"}) {
        const auto mesh = resources.load<engine::Mesh>(name);
        ASSERT_TRUE(mesh) << name;
        ASSERT_TRUE(mesh->simpler.mesh) << name;
        const float below = mesh->simpler.belowPixels;
        const auto& small = engine::meshForScreenRadius(mesh, below * 0.5f);
        EXPECT_EQ(small, mesh->simpler.mesh) << name;
        EXPECT_LT(triangles(*small), triangles(*mesh)) << name;
        EXPECT_EQ(engine::meshForScreenRadius(mesh, below), mesh) << name;
        EXPECT_EQ(engine::meshForScreenRadius(mesh, below * 10), mesh) << name;
    }
    // Flat primitives have nothing to simplify.
    const auto cube = resources.load<engine::Mesh>("Cube");
    EXPECT_EQ(engine::meshForScreenRadius(cube, 0.5f), cube);
    EXPECT_EQ(engine::meshForScreenRadius(nullptr, 1.0f), nullptr);
}

TEST(MeshDetailTest, AMeshWhoseGeometryChangedIsAlwaysDrawnAsItIs) {
    auto mesh = engine::meshes::sphere();
    mesh->setSimpler(engine::meshes::sphere(8, 12), 20);
    ASSERT_NE(engine::meshForScreenRadius(mesh, 5), mesh);
    for (engine::Vec3& p : mesh->positions) p *= 2.0f;  // a level reshapes it
    mesh->computeBounds();
    EXPECT_EQ(engine::meshForScreenRadius(mesh, 5), mesh);
}

TEST(MeshDetailTest, ACoarserCutWithOtherSubmeshesIsNeverUsed) {
    auto mesh = engine::meshes::sphere();
    auto other = engine::meshes::sphere(8, 12);
    other->submeshes.push_back({});
    mesh->setSimpler(other, 20);
    EXPECT_EQ(engine::meshForScreenRadius(mesh, 5), mesh);
}

}  // namespace
