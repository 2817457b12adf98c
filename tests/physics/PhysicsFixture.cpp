/*
 * Builds the triangle geometry that mesh-collider tests collide with: floorWithWall lays a
 * two-triangle floor, has addBox append the wall to the same first submesh, and computes the
 * bounds last, once every vertex is in.
 */
#include "physics/PhysicsFixture.h"

namespace testsupport {

void addBox(engine::Mesh& mesh, engine::Vec3 lo, engine::Vec3 hi) {
    if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
    // Corner numbers are offset by the vertices already there: after the four floor corners, the
    // box's run from 4 to 11.
    const auto first = std::uint32_t(mesh.positions.size());
    for (int i = 0; i < 8; ++i) mesh.positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Two triangles per face, corners numbered by the bits x=1, y=2, z=4.
    const std::uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces)
        for (std::uint32_t k : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh.submeshes[0].push_back(first + k);
}

std::shared_ptr<engine::Mesh> floorWithWall(float h, engine::Vec3 wallMin, engine::Vec3 wallMax) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "floorWithWall";
    mesh->positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    mesh->submeshes = {{0, 2, 1, 0, 3, 2}};
    addBox(*mesh, wallMin, wallMax);
    mesh->computeBounds();
    return mesh;
}

}  // namespace testsupport
