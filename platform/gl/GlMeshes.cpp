/*
 * Hands out GPU copies of meshes, refreshed when a mesh's revision changes. get finds or makes the
 * entry, and upload fills its vertex array and buffers by way of scratch vectors that all meshes
 * share, so their memory is reused.
 */
#include "platform/gl/GlMeshes.h"

namespace platform::gl {

MeshCache::~MeshCache() { destroy(); }

void MeshCache::release(GpuMesh& gpu) {
    gpu.buffers.destroy();
    gpu.shape.vertexArray = 0;
}

void MeshCache::destroy() { copies_.clear(release); }

const MeshShape* MeshCache::get(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->submeshes.empty()) return nullptr;
    bool found = false;
    GpuMesh& gpu = copies_.copyOf(mesh, found, release);
    // found is tested as well, since a new entry's revision of 0 could equal the mesh's own.
    if (!found || gpu.revision != mesh->revision) upload(*mesh, gpu);
    return &gpu.shape;
}

void MeshCache::upload(const engine::Mesh& m, GpuMesh& gpu) {
    if (!gpu.buffers.array)
        gpu.buffers.create(sizeof(MeshVertex), {{3, offsetof(MeshVertex, position)}, {3, offsetof(MeshVertex, normal)}, {2, offsetof(MeshVertex, uv)}},
                           true);
    layOutMesh(m, scratch_, indexScratch_, gpu.shape);
    gpu.shape.vertexArray = gpu.buffers.array;
    glBindVertexArray(gpu.buffers.array);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(MeshVertex)), scratch_.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the bound vertex array, so the index buffer needs no
    // bind of its own.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexScratch_.size() * sizeof(std::uint32_t)), indexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.revision = m.revision;
}

void MeshCache::collectGarbage() { copies_.collectGarbage(release); }

}  // namespace platform::gl
