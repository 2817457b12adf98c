// Materials: the looks of one material slot, written inline in a scene or
// kept by name in materials/<name>.json. A description may start from a
// named material ("base") and change some of its values.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/MediaFiles.h"
#include "engine/ResourceCache.h"

namespace engine {

// One material slot's looks.
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};                // main colour
    std::shared_ptr<Texture> texture;       // optional main texture
    Vec2 textureScale{1, 1};                // tiling
    float glossiness = 0.2f;                // 0 matte .. 1 mirror-like highlight
    float metallic = 0;
    Color emission{0, 0, 0, 1};
    bool transparent = false;               // drawn blended, after opaque geometry
    bool unlit = false;
    static void describe(StructBuilder<Material>& b);
};

class MaterialAsset : public Resource {
public:
    static constexpr const char* kFolder = "materials";
    static constexpr const char* kKind = "material";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<MaterialAsset> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    Material material;
};

// A material field takes a material name or an inline description.
template <>
struct FieldTraits<Material> {
    static Json save(const Material& m, SaveMode mode);
    static std::string load(Material& m, const Json& j, LoadContext& ctx);
};

}  // namespace engine
