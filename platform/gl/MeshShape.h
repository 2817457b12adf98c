// A mesh as the 3D view's frame list sees it once it is on the GPU: where
// each submesh's triangles lie in the index buffer, its bounds, whether it
// is a closed box, and its floors; and the mesh laid out for the upload,
// which makes all of that without GL.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "platform/gl/HiddenGround.h"

namespace platform::gl {

struct MeshShape {
    std::uint32_t vertexArray = 0;           // the name the renderer draws it by (its GL vertex array)
    struct Range {
        int offset = 0, count = 0;           // in indices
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

// A vertex as meshes are uploaded: the first three attributes of the surface shader.
struct MeshVertex {
    engine::Vec3 position{0}, normal{0, 1, 0};
    engine::Vec2 uv{0};
};

// Lays a mesh out for the GPU: its vertices, with smooth normals made where
// it has none; the indices of its triangles that point at vertices it has,
// submesh after submesh; and its shape, but for the vertex array, which is
// left as it was. A mesh without vertices gives no triangles.
void layOutMesh(const engine::Mesh& mesh, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, MeshShape& shape);

}  // namespace platform::gl
