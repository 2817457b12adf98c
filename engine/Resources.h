// Resources loaded by plain name from the assets folders: textures, sounds,
// materials, meshes, object templates, GUI skins, fonts. A name can never
// reach outside the assets folders.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

class Resources;

class Resource {
public:
    virtual ~Resource() = default;
    std::string name;
    std::filesystem::path path;            // empty for resources made at run time
    // Whatever a backend keeps for this resource (a GL texture, a decoded sound).
    mutable std::shared_ptr<void> backendCache;
};

class Texture : public Resource {
public:
    static constexpr const char* kFolder = "textures";
    static constexpr const char* kKind = "texture";
    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    int width = 0, height = 0;
};

class AudioClip : public Resource {
public:
    static constexpr const char* kFolder = "sounds";
    static constexpr const char* kKind = "audio clip";
    static std::vector<std::string> extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    float lengthSeconds = 0;               // known for WAV files
};

struct FontMetrics;

class Font : public Resource {
public:
    static constexpr const char* kFolder = "fonts";
    static constexpr const char* kKind = "font";
    static std::vector<std::string> extensions() { return {".ttf", ".otf"}; }
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);

    // The font file, read on first use and kept; empty when it cannot be read (logged once).
    const std::vector<unsigned char>& fileBytes() const;
    // The font's metrics at a pixel size (engine/Text.h), worked out on first
    // use and kept; null when the file cannot be read.
    const FontMetrics* metrics(int pixelSize) const;

private:
    struct Loaded;
    mutable std::shared_ptr<Loaded> loaded_;
};

// An object template: the description of one object tree, cloned by name.
class Template : public Resource {
public:
    static constexpr const char* kFolder = "templates";
    static constexpr const char* kKind = "template";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<Template> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    Json description;
};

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

// Triangle meshes: built in ("Cube", "Sphere", ...), or made at run time
// (course geometry) and registered by name.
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

// Unit-sized primitives centred on the origin.
namespace meshes {
std::shared_ptr<Mesh> cube();              // 1 x 1 x 1
std::shared_ptr<Mesh> sphere(int rings = 16, int segments = 24);  // diameter 1
std::shared_ptr<Mesh> cylinder(int segments = 24);                // diameter 1, height 2 (y -1..1)
std::shared_ptr<Mesh> plane();             // 10 x 10 on the xz plane, facing up
std::shared_ptr<Mesh> quad();              // 1 x 1 on the xy plane, facing -z
}  // namespace meshes

// True for names made only of letters, digits, blanks and "_-.()#:", not
// starting with a dot: no separators, no parent steps.
bool isSafeResourceName(std::string_view name);

// JSON with // and /* */ comments; throws nlohmann::json::parse_error.
Json parseJsonWithComments(const std::string& text);
bool readTextFile(const std::filesystem::path& p, std::string& out);

class Resources {
public:
    // Looked up in order: the first root that has the file wins.
    void setRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // nullptr when missing or unreadable; `error` says why.
    template <class T>
    std::shared_ptr<T> load(std::string_view name, std::string* error = nullptr);
    // Registers a resource made at run time under its name.
    template <class T>
    void add(std::shared_ptr<T> resource) {
        cache_[{std::type_index(typeid(T)), resource->name}] = resource;
    }
    // A path inside an assets folder, or empty when the name is unsafe or missing.
    std::filesystem::path locate(std::string_view folder, std::string_view fileName) const;
    void clearCache() { cache_.clear(); }

private:
    std::shared_ptr<Resource> builtin(std::type_index type, std::string_view name);
    std::vector<std::filesystem::path> roots_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache_;
};

template <class T>
std::shared_ptr<T> Resources::load(std::string_view name, std::string* error) {
    const std::pair<std::type_index, std::string> key{std::type_index(typeid(T)), std::string(name)};
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    if (auto b = builtin(std::type_index(typeid(T)), name)) {
        cache_[key] = b;
        return std::static_pointer_cast<T>(b);
    }
    std::string why;
    std::shared_ptr<T> loaded;
    if (!isSafeResourceName(name)) {
        why = "\"" + std::string(name) + "\" is not a valid resource name";
    } else {
        for (const std::string& ext : T::extensions()) {
            std::filesystem::path p = locate(T::kFolder, std::string(name) + ext);
            if (p.empty()) continue;
            loaded = T::loadFile(p, std::string(name), *this, why);
            break;
        }
        if (!loaded && why.empty()) why = "no " + std::string(T::kKind) + " named \"" + std::string(name) + "\"";
    }
    if (error) *error = why;
    if (loaded) cache_[key] = loaded;
    return loaded;
}

// The current engine's resources.
Resources& resources();

template <class T>
concept NamedResource = std::is_base_of_v<Resource, T>;

// Editor fields that name a resource: a string, or null for none.
template <NamedResource T>
struct FieldTraits<std::shared_ptr<T>> {
    static Json save(const std::shared_ptr<T>& v, SaveMode) { return v ? Json(v->name) : Json(nullptr); }
    static std::string load(std::shared_ptr<T>& v, const Json& j, LoadContext&) {
        if (j.is_null()) {
            v.reset();
            return {};
        }
        if (!j.is_string()) return std::string("expected the name of a ") + T::kKind + ", got " + jsonTypeName(j);
        std::string why;
        v = resources().load<T>(j.get<std::string>(), &why);
        return v ? std::string() : why;
    }
};

// A material field takes a material name or an inline description.
template <>
struct FieldTraits<Material> {
    static Json save(const Material& m, SaveMode mode);
    static std::string load(Material& m, const Json& j, LoadContext& ctx);
};

}  // namespace engine
