#include "platform/gl/MeshShape.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform::gl {

namespace {
// Smooth normals for meshes that come without them.
void fillMissingNormals(const engine::Mesh& m, std::vector<engine::Vec3>& out) {
    out.assign(m.positions.size(), engine::Vec3(0));
    for (const auto& sub : m.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            const engine::Vec3 a = m.positions[sub[i]], b = m.positions[sub[i + 1]], c = m.positions[sub[i + 2]];
            const engine::Vec3 n = glm::cross(b - a, c - a);
            out[sub[i]] += n;
            out[sub[i + 1]] += n;
            out[sub[i + 2]] += n;
        }
    for (auto& n : out) n = glm::length(n) > 0 ? glm::normalize(n) : engine::Vec3(0, 1, 0);
}

// Floors are cut each frame, with the rest of their submesh written out
// again: worth it for the few large triangles of ground, not for detailed meshes.
constexpr std::size_t kMostTrianglesWithFloor = 512;

// Splits each submesh into its floor and the rest, if it has a floor.
void findFloors(const engine::Mesh& m, const std::vector<engine::Vec3>& normals, MeshShape& shape) {
    shape.floors.clear();
    const bool hasUvs = m.uvs.size() == m.positions.size();
    bool any = false;
    std::vector<MeshShape::Floor> floors(m.submeshes.size());
    for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
        const auto& sub = m.submeshes[s];
        if (sub.size() / 3 > kMostTrianglesWithFloor) continue;
        MeshShape::Floor f;
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= m.positions.size() || sub[i + 1] >= m.positions.size() || sub[i + 2] >= m.positions.size()) continue;
            FloorTriangle t;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = sub[i + std::size_t(k)];
                t.v[k] = {m.positions[v], normals[v], hasUvs ? m.uvs[v] : engine::Vec2(0)};
            }
            if (isFloorTriangle(t)) f.floor.push_back(t);
            else f.rest.insert(f.rest.end(), t.v.begin(), t.v.end());
        }
        if (f.floor.empty()) continue;
        markBorders(f.floor);
        f.min = f.max = {f.floor[0].v[0].position.x, f.floor[0].v[0].position.z};
        for (const FloorTriangle& t : f.floor)
            for (const FloorVertex& v : t.v) {
                f.min = glm::min(f.min, engine::Vec2(v.position.x, v.position.z));
                f.max = glm::max(f.max, engine::Vec2(v.position.x, v.position.z));
            }
        floors[s] = std::move(f);
        any = true;
    }
    if (any) shape.floors = std::move(floors);
}
}  // namespace

void layOutMesh(const engine::Mesh& m, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, MeshShape& shape) {
    std::vector<engine::Vec3> madeNormals;
    const bool hasNormals = m.normals.size() == m.positions.size();
    if (!hasNormals) fillMissingNormals(m, madeNormals);
    const std::vector<engine::Vec3>& normals = hasNormals ? m.normals : madeNormals;
    const bool hasUvs = m.uvs.size() == m.positions.size();

    vertices.clear();
    vertices.reserve(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) vertices.push_back({m.positions[i], normals[i], hasUvs ? m.uvs[i] : engine::Vec2(0)});
    indices.clear();
    shape.submeshes.clear();
    const auto vertexCount = std::uint32_t(m.positions.size());
    for (const auto& sub : m.submeshes) {
        MeshShape::Range r{int(indices.size()), 0};
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3)
            // A triangle pointing past the vertices would read garbage: leave it out.
            if (sub[i] < vertexCount && sub[i + 1] < vertexCount && sub[i + 2] < vertexCount)
                indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
        r.count = int(indices.size()) - r.offset;
        shape.submeshes.push_back(r);
    }
    shape.solidBox = fillsItsBounds(m);
    if (shape.solidBox) shape.floors.clear();
    else findFloors(m, normals, shape);
    // Bounds from the vertices themselves: a mesh built at run time may not have set them.
    shape.boundsMin = shape.boundsMax = m.positions.empty() ? engine::Vec3(0) : m.positions[0];
    for (const engine::Vec3& p : m.positions) {
        shape.boundsMin = glm::min(shape.boundsMin, p);
        shape.boundsMax = glm::max(shape.boundsMax, p);
    }
}

}  // namespace platform::gl
