#include "platform/gl/GlMeshes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform::gl {

namespace {
constexpr int kFloatsPerVertex = 8;  // position, normal, uv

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
void findFloors(const engine::Mesh& m, const std::vector<engine::Vec3>& normals, GpuMesh& gpu) {
    gpu.floors.clear();
    const bool hasUvs = m.uvs.size() == m.positions.size();
    bool any = false;
    std::vector<GpuMesh::Floor> floors(m.submeshes.size());
    for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
        const auto& sub = m.submeshes[s];
        if (sub.size() / 3 > kMostTrianglesWithFloor) continue;
        GpuMesh::Floor f;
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
    if (any) gpu.floors = std::move(floors);
}
}  // namespace

MeshCache::~MeshCache() { destroy(); }

void MeshCache::release(GpuMesh& gpu) { gpu.buffers.destroy(); }

void MeshCache::destroy() { copies_.clear(release); }

const GpuMesh* MeshCache::get(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->submeshes.empty()) return nullptr;
    bool found = false;
    GpuMesh& gpu = copies_.copyOf(mesh, found, release);
    if (!found || gpu.revision != mesh->revision) upload(*mesh, gpu);
    return &gpu;
}

void MeshCache::upload(const engine::Mesh& m, GpuMesh& gpu) {
    if (!gpu.buffers.array)
        gpu.buffers.create(kFloatsPerVertex * sizeof(float), {{3, 0}, {3, 3 * sizeof(float)}, {2, 6 * sizeof(float)}}, true);
    std::vector<engine::Vec3> madeNormals;
    const bool hasNormals = m.normals.size() == m.positions.size();
    if (!hasNormals) fillMissingNormals(m, madeNormals);
    const std::vector<engine::Vec3>& normals = hasNormals ? m.normals : madeNormals;
    const bool hasUvs = m.uvs.size() == m.positions.size();

    scratch_.clear();
    scratch_.reserve(m.positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const engine::Vec3 p = m.positions[i], n = normals[i];
        const engine::Vec2 uv = hasUvs ? m.uvs[i] : engine::Vec2(0);
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    indexScratch_.clear();
    gpu.submeshes.clear();
    const auto vertexCount = std::uint32_t(m.positions.size());
    for (const auto& sub : m.submeshes) {
        GpuMesh::Range r{GLsizei(indexScratch_.size()), 0};
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3)
            // A triangle pointing past the vertices would read garbage: leave it out.
            if (sub[i] < vertexCount && sub[i + 1] < vertexCount && sub[i + 2] < vertexCount)
                indexScratch_.insert(indexScratch_.end(), {sub[i], sub[i + 1], sub[i + 2]});
        r.count = GLsizei(indexScratch_.size()) - r.offset;
        gpu.submeshes.push_back(r);
    }
    glBindVertexArray(gpu.buffers.array);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexScratch_.size() * sizeof(std::uint32_t)), indexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.revision = m.revision;
    gpu.solidBox = fillsItsBounds(m);
    if (gpu.solidBox) gpu.floors.clear();
    else findFloors(m, normals, gpu);
    // Bounds from the vertices themselves: a mesh built at run time may not have set them.
    gpu.boundsMin = gpu.boundsMax = m.positions[0];
    for (const engine::Vec3& p : m.positions) {
        gpu.boundsMin = glm::min(gpu.boundsMin, p);
        gpu.boundsMax = glm::max(gpu.boundsMax, p);
    }
}

void MeshCache::collectGarbage() { copies_.collectGarbage(release); }

}  // namespace platform::gl
