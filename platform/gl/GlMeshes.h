// Meshes on the GPU: uploaded once per mesh and revision, one index range per
// submesh, and uploaded again when a level edits the mesh.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/Resources.h"
#include "platform/gl/CopiesByResource.h"
#include "platform/gl/MeshShape.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // The uploaded mesh, drawn from its vertex array; null for an empty mesh.
    const MeshShape* get(const std::shared_ptr<engine::Mesh>& mesh);
    void collectGarbage();
    void destroy();

private:
    struct GpuMesh {
        VertexBuffers buffers;
        std::uint32_t revision = 0;
        MeshShape shape;                     // shape.vertexArray: buffers.array
    };
    void upload(const engine::Mesh& m, GpuMesh& gpu);
    static void release(GpuMesh& gpu);
    CopiesByResource<engine::Mesh, GpuMesh> copies_;
    std::vector<MeshVertex> scratch_;
    std::vector<std::uint32_t> indexScratch_;
};

}  // namespace platform::gl
