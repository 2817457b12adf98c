/*
 * Appends flat faces to a mesh, giving each face its own vertices so that neighbours can differ in
 * normal and texture coordinates along a shared edge. The corners go in first, then their order is
 * compared with the wanted facing and the indices are written to match. Bounds are not touched, so
 * Mesh::computeBounds has to run after the last face.
 */
#include "engine/MeshBuilder.h"

#include <cassert>
#include <cstdint>

#include <glm/geometric.hpp>

namespace engine::meshes {

namespace {
// Appends the corners with one normal; returns the index of the first.
std::uint32_t addCorners(Mesh& m, std::initializer_list<Vec3> corners, Vec3 normal, std::initializer_list<Vec2> uvs) {
    // Faces share the mesh's arrays only when every vertex has all three.
    assert(m.normals.size() == m.positions.size() && m.uvs.size() == m.positions.size());
    // Read before the arrays grow: in a mesh of 8 vertices a quad takes 8 to 11 and this is 8.
    const auto first = std::uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), corners);
    m.normals.insert(m.normals.end(), corners.size(), normal);
    m.uvs.insert(m.uvs.end(), uvs);
    return first;
}
}  // namespace

std::shared_ptr<Mesh> empty(std::size_t submeshes) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(submeshes);
    return m;
}

void addTriangle(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 facing) {
    const std::uint32_t i = addCorners(m, {a, b, c}, normal, {ua, ub, uc});
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is +z; a facing of -z gives a
    // negative dot product, so b and c swap places in the index list.
    const bool turned = glm::dot(glm::cross(b - a, c - a), facing) < 0;
    // at() throws when the mesh has no such submesh.
    auto& list = m.submeshes.at(submesh);
    if (turned) list.insert(list.end(), {i, i + 2, i + 1});
    else list.insert(list.end(), {i, i + 1, i + 2});
}

void addTriangle(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc) {
    addTriangle(m, submesh, a, b, c, normal, ua, ub, uc, normal);
}

void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
             Vec3 facing) {
    const std::uint32_t i = addCorners(m, {a, b, c, d}, normal, {ua, ub, uc, ud});
    // The diagonals' cross product is the quad's own normal, even with one
    // corner collapsed onto another.
    const bool turned = glm::dot(glm::cross(c - a, d - b), facing) < 0;
    auto& list = m.submeshes.at(submesh);
    // Both windings split the quad along a-c; the turned one runs a, c, b and a, d, c.
    if (turned) list.insert(list.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
    else list.insert(list.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    addQuad(m, submesh, a, b, c, d, normal, ua, ub, uc, ud, normal);
}

void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    addQuad(m, submesh, a, b, c, d, normal, {0, 0}, {1, 0}, {1, 1}, {0, 1});
}

}  // namespace engine::meshes
