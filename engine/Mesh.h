// Triangle meshes: built in ("Cube", "Sphere", ...), read from
// meshes/<name>.json, or made at run time (course geometry) and registered
// by name.
//
//   { "positions": [[x, y, z], ...], "normals": [...], "uvs": [[u, v], ...],
//     "submeshes": [[0, 1, 2, ...], ...] }
//   { "primitive": "sphere", "radius": 0.045, "rings": 16, "segments": 24 }
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ResourceCache.h"

namespace engine {

class Mesh : public Resource {
public:
    static constexpr const char* kFolder = "meshes";
    static constexpr const char* kKind = "mesh";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<Mesh> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    // One index list per material slot.
    std::vector<std::vector<std::uint32_t>> submeshes;
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    void computeBounds();
    std::uint32_t revision = 0;            // bumped when the geometry changes

    // A coarser cut of the same shape with the same submeshes, for when the
    // mesh is small on screen: a software rasteriser pays for every triangle,
    // and a round shape a few pixels across looks the same with far fewer.
    struct Simpler {
        std::shared_ptr<Mesh> mesh;
        float belowPixels = 0;             // drawn while the mesh's radius on screen is smaller
        std::uint32_t ofRevision = 0;      // the geometry it was cut from
    } simpler;
    void setSimpler(std::shared_ptr<Mesh> coarser, float belowPixels);
};

// The mesh to draw for an object whose radius on screen is `pixelRadius`
// pixels: the simpler cut while that is below its threshold and the geometry
// has not been changed since the cut was made, else the mesh itself.
const std::shared_ptr<Mesh>& meshForScreenRadius(const std::shared_ptr<Mesh>& mesh, float pixelRadius);

}  // namespace engine
