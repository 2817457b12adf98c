// Meshes on the GPU: uploaded once per mesh and revision, one index range per
// submesh, and uploaded again when a level edits the mesh.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/Resources.h"
#include "platform/gl/CopiesByResource.h"
#include "platform/gl/HiddenGround.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

struct GpuMesh {
    VertexBuffers buffers;
    std::uint32_t revision = 0;
    struct Range {
        GLsizei offset = 0, count = 0;       // in indices
    };
    std::vector<Range> submeshes;
    engine::Vec3 boundsMin{0}, boundsMax{0};
    // A closed box: drawn opaque, it hides what lies behind it.
    bool solidBox = false;
    // A submesh's floor (its horizontal, upward-facing triangles), kept to be
    // cut where boxes hide it, and its other triangles; empty without a floor.
    struct Floor {
        std::vector<FloorTriangle> floor;
        std::vector<FloorVertex> rest;
        engine::Vec2 min{0}, max{0};         // the floor's extent in (x, z)
    };
    std::vector<Floor> floors;               // by submesh, or none
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // Null for an empty mesh.
    const GpuMesh* get(const std::shared_ptr<engine::Mesh>& mesh);
    void collectGarbage();
    void destroy();

private:
    void upload(const engine::Mesh& m, GpuMesh& gpu);
    static void release(GpuMesh& gpu);
    CopiesByResource<engine::Mesh, GpuMesh> copies_;
    std::vector<float> scratch_;
    std::vector<std::uint32_t> indexScratch_;
};

}  // namespace platform::gl
