#include "engine/Resources.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <stb/stb_image.h>

namespace engine {

namespace fs = std::filesystem;

// The allowed characters include no slash or backslash, so a name stays one path component. Two
// dots in a row are refused anywhere, even in "a..b". locate passes the name with its extension,
// so the 200-character limit covers both.
bool isSafeResourceName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')' || c == '#' || c == ':';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

// Throws Json::parse_error on malformed text; the callers here catch it and add the path.
Json parseJsonWithComments(const std::string& text) {
    return Json::parse(text, /*callback=*/nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

bool readTextFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // For an empty file this sets the fail bit on ss, not on in, so the function still returns
    // true with empty text.
    ss << in.rdbuf();
    out = ss.str();
    return bool(in) || in.eof();
}

void Resources::setRoots(std::vector<fs::path> roots) {
    roots_.clear();
    for (auto& r : roots) {
        std::error_code ec;
        fs::path canon = fs::weakly_canonical(r, ec);
        roots_.push_back(ec ? r : canon);
    }
    cache_.clear();
}

fs::path Resources::locate(std::string_view folder, std::string_view fileName) const {
    if (!isSafeResourceName(fileName)) return {};
    for (const fs::path& root : roots_) {
        fs::path candidate = root / folder / fs::path(std::string(fileName));
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // Links could still lead elsewhere: the resolved file must stay in the root.
        fs::path real = fs::canonical(candidate, ec);
        if (ec) continue;
        // The root is resolved again because setRoots keeps a root as given when it can't be made
        // canonical. The comparison is with the root and not root / folder, so a link into another
        // folder of the same root is accepted.
        auto rel = real.lexically_relative(fs::canonical(root, ec));
        if (ec || rel.empty() || *rel.begin() == "..") continue;
        return real;
    }
    return {};
}

// Makes a new mesh on every call; Resources::load stores the result, so later loads of the name
// share it. An unknown name leaves m null, and the caller goes on to look for a file.
std::shared_ptr<Resource> Resources::builtin(std::type_index type, std::string_view name) {
    if (type != std::type_index(typeid(Mesh))) return nullptr;
    std::shared_ptr<Mesh> m;
    // Round primitives below about 20 pixels of radius: a 12-sided outline
    // strays from the true circle by under a pixel there.
    constexpr float kSimplerBelowPixels = 20;
    if (name == "Cube") m = meshes::cube();
    else if (name == "Sphere") {
        m = meshes::sphere();
        m->setSimpler(meshes::sphere(8, 12), kSimplerBelowPixels);
    } else if (name == "Cylinder") {
        m = meshes::cylinder();
        m->setSimpler(meshes::cylinder(12), kSimplerBelowPixels);
    } else if (name == "Plane") m = meshes::plane();
    else if (name == "Quad") m = meshes::quad();
    if (m) m->name = std::string(name);
    return m;
}

// ---- file kinds ---------------------------------------------------------

std::shared_ptr<Texture> Texture::loadFile(const fs::path& p, std::string name, Resources&, std::string& error) {
    int w = 0, h = 0, comp = 0;
    // Reads only the size from the image header; the pixels are not decoded here.
    if (!stbi_info(p.string().c_str(), &w, &h, &comp)) {
        error = "texture \"" + name + "\" (" + p.string() + ") is not a readable PNG";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->path = p;
    t->width = w;
    t->height = h;
    return t;
}

namespace {
// Length of a PCM WAV file from its header; 0 when it can't be told.
float wavLength(const fs::path& p) {
    // Walks the chunks after the 12-byte RIFF header until "data". Length is data bytes over bytes
    // per second: 352800 bytes at 176400 a second give 2 seconds. "fmt " must come before "data",
    // or the rate is still 0 and so is the result. Sizes are copied as raw bytes, which needs a
    // little-endian machine.
    std::ifstream in(p, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
    std::uint32_t byteRate = 0;
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        const std::string chunk(id, 4);
        if (chunk == "fmt ") {
            char fmt[16] = {};
            in.read(fmt, std::min<std::uint32_t>(size, 16));
            // The byte rate follows the format, channel count and sample rate, which take 2 + 2 +
            // 4 bytes.
            std::memcpy(&byteRate, fmt + 8, 4);
            if (size > 16) in.seekg(size - 16, std::ios::cur);
        } else if (chunk == "data") {
            return byteRate ? float(size) / float(byteRate) : 0;
        } else {
            // RIFF chunks are padded to an even length: a chunk of 5 bytes takes up 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadFile(const fs::path& p, std::string name, Resources&, std::string&) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->path = p;
    // Other formats keep the default length, and so does ".WAV", since the comparison is
    // case-sensitive. A WAV whose header can't be read still yields a clip, with length 0.
    if (p.extension() == ".wav") c->lengthSeconds = wavLength(p);
    return c;
}

std::shared_ptr<Font> Font::loadFile(const fs::path& p, std::string name, Resources&, std::string&) {
    auto f = std::make_shared<Font>();
    f->name = std::move(name);
    f->path = p;
    return f;
}

std::shared_ptr<Template> Template::loadFile(const fs::path& p, std::string name, Resources&, std::string& error) {
    std::string text;
    if (!readTextFile(p, text)) {
        error = p.string() + ": cannot read the template";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    try {
        t->description = parseJsonWithComments(text);
    } catch (const Json::parse_error& e) {
        error = p.string() + ": " + e.what();
        return nullptr;
    }
    // Valid JSON can also be a list or a plain value, so the parse alone does not settle this.
    if (!t->description.is_object()) {
        error = p.string() + ": a template is one object description";
        return nullptr;
    }
    t->name = std::move(name);
    t->path = p;
    return t;
}

namespace {
// The load context for material files, which are read with no scene objects at hand: references
// handed to it are dropped, and their callbacks never run.
class NoReferences : public LoadContext {
public:
    void deferObjectRef(std::string, std::function<void(ObjectRef)>) override {}
    void deferRemap(ObjectRef, std::function<void(ObjectRef)>) override {}
};
}  // namespace

// These names are the keys that the material's load accepts. Its save writes the same keys by
// hand, so a new field has to be added in both places.
void Material::describe(StructBuilder<Material>& b) {
    b.field("name", &Material::name)
        .field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("textureScale", &Material::textureScale)
        .field("glossiness", &Material::glossiness)
        .field("metallic", &Material::metallic)
        .field("emission", &Material::emission)
        .field("transparent", &Material::transparent)
        .field("unlit", &Material::unlit);
}

// Writes out every value and no "base", so a material that was loaded by name or built on another
// one is saved as a full description. The texture is stored by name.
Json FieldTraits<Material>::save(const Material& m, SaveMode) {
    Json o = Json::object();
    o["name"] = m.name;
    o["color"] = FieldTraits<Color>::save(m.color, SaveMode::Dump);
    o["texture"] = m.texture ? Json(m.texture->name) : Json(nullptr);
    o["textureScale"] = FieldTraits<Vec2>::save(m.textureScale, SaveMode::Dump);
    o["glossiness"] = m.glossiness;
    o["metallic"] = m.metallic;
    o["emission"] = FieldTraits<Color>::save(m.emission, SaveMode::Dump);
    o["transparent"] = m.transparent;
    o["unlit"] = m.unlit;
    return o;
}

std::string FieldTraits<Material>::load(Material& m, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string why;
        auto asset = resources().load<MaterialAsset>(j.get<std::string>(), &why);
        if (!asset) return why;
        // A copy: later changes to m don't reach the shared asset.
        m = asset->material;
        return {};
    }
    if (!j.is_object()) return "expected a material name or description, got " + jsonTypeName(j);
    // An inline description may start from a named material and change some values.
    Material out;
    // The base goes in first so that the other keys override it: {"base": "Grass", "glossiness":
    // 0.2} is Grass with one value changed. The base may itself be a name or a description.
    // Without one, values left out are those of a default Material, not the ones m had.
    if (j.contains("base")) {
        std::string err = load(out, j["base"], ctx);
        if (!err.empty()) return "base: " + err;
    }
    // Built on the first call and reused by later ones.
    static std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        StructBuilder<Material> b(f);
        Material::describe(b);
        return f;
    }();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "base") continue;
        const FieldInfo* f = nullptr;
        for (const FieldInfo& c : fields)
            if (c.name == it.key()) f = &c;
        // An unknown key is an error, so a misspelt value name is reported and not silently
        // ignored.
        if (!f) return "unknown material value \"" + it.key() + "\"";
        std::string err = f->set(&out, it.value(), ctx);
        if (!err.empty()) return it.key() + ": " + err;
    }
    // Assigned only after every key has loaded; on an error m keeps its old values.
    m = std::move(out);
    return {};
}

std::shared_ptr<MaterialAsset> MaterialAsset::loadFile(const fs::path& p, std::string name, Resources&, std::string& error) {
    std::string text;
    if (!readTextFile(p, text)) {
        error = p.string() + ": cannot read the material";
        return nullptr;
    }
    auto a = std::make_shared<MaterialAsset>();
    try {
        Json j = parseJsonWithComments(text);
        NoReferences ctx;
        std::string err = FieldTraits<Material>::load(a->material, j, ctx);
        if (!err.empty()) {
            error = p.string() + ": " + err;
            return nullptr;
        }
    } catch (const Json::parse_error& e) {
        error = p.string() + ": " + e.what();
        return nullptr;
    }
    // A material that took a name from its description or its base keeps that name. This copy must
    // come before `name` is moved away on the next line.
    if (a->material.name.empty()) a->material.name = name;
    a->name = std::move(name);
    a->path = p;
    return a;
}

std::shared_ptr<Mesh> Mesh::loadFile(const fs::path& p, std::string name, Resources&, std::string& error) {
    std::string text;
    if (!readTextFile(p, text)) {
        error = p.string() + ": cannot read the mesh";
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    try {
        Json j = parseJsonWithComments(text);
        // A built-in shape at another size: {"primitive": "sphere", "radius": 0.045}.
        if (j.contains("primitive")) {
            const std::string kind = j["primitive"].get<std::string>();
            // Half the width, whichever key gives it: "size": 1 makes a cube two units across.
            // "radius" wins when both are present.
            const float size = j.value("radius", j.value("size", 0.5f));
            std::shared_ptr<Mesh> base = kind == "sphere" ? meshes::sphere(j.value("rings", 16), j.value("segments", 24))
                                         : kind == "cube" ? meshes::cube()
                                         : kind == "cylinder" ? meshes::cylinder(j.value("segments", 24))
                                                              : nullptr;
            if (!base || !(size > 0)) {
                error = p.string() + ": unknown primitive \"" + kind + "\" or a size that is not positive";
                return nullptr;
            }
            // The built-ins are one unit across: radius 0.5 or half-size 0.5.
            for (Vec3& v : base->positions) v *= size / 0.5f;
            base->name = std::move(name);
            base->path = p;
            base->computeBounds();
            return base;
        }
        // "positions" and "submeshes" are required: at throws when a key or coordinate is missing,
        // and the catch below turns that into an error. Normals and uvs are optional.
        for (auto& v : j.at("positions")) m->positions.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
        if (j.contains("normals"))
            for (auto& v : j["normals"]) m->normals.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
        if (j.contains("uvs"))
            for (auto& v : j["uvs"]) m->uvs.push_back({v.at(0).get<float>(), v.at(1).get<float>()});
        for (auto& sub : j.at("submeshes")) m->submeshes.push_back(sub.get<std::vector<std::uint32_t>>());
    } catch (const Json::exception& e) {
        error = p.string() + ": " + e.what();
        return nullptr;
    }
    // Keeps drawing code from reading beyond the vertices: with 4 positions the highest index
    // allowed is 3.
    for (auto& sub : m->submeshes)
        for (auto i : sub)
            if (i >= m->positions.size()) {
                error = p.string() + ": an index points past the last vertex";
                return nullptr;
            }
    m->name = std::move(name);
    m->path = p;
    m->computeBounds();
    return m;
}

// Remembers the revision the coarser mesh was made for. Call it after the last computeBounds,
// because a later one raises the revision and puts the coarser mesh out of use.
void Mesh::setSimpler(std::shared_ptr<Mesh> coarser, float belowPixels) {
    simpler = {std::move(coarser), belowPixels, revision};
}

// Returns a reference to the argument or to a member of the mesh, so the caller's pointer must
// outlive its use.
const std::shared_ptr<Mesh>& meshForScreenRadius(const std::shared_ptr<Mesh>& mesh, float pixelRadius) {
    if (!mesh) return mesh;
    const Mesh::Simpler& s = mesh->simpler;
    // A radius of exactly belowPixels still gets the full mesh. The submesh counts must agree
    // because material slot i colours submesh i.
    if (s.mesh && pixelRadius < s.belowPixels && mesh->revision == s.ofRevision && s.mesh->submeshes.size() == mesh->submeshes.size())
        return s.mesh;
    return mesh;
}

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = {0, 0, 0};
        return;
    }
    // Starts from a real vertex, not from zero, so the box does not take in the origin when the
    // mesh lies away from it.
    boundsMin = boundsMax = positions[0];
    for (const Vec3& v : positions) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
    // Tells meshForScreenRadius that the shape may have changed since setSimpler.
    ++revision;
}

// ---- primitives -----------------------------------------------------------
namespace meshes {
namespace {
// Adds two triangles, a-b-c and a-c-d. The corners must be ordered so that (b - a) x (c - a)
// points along n, which gives the winding the built-in meshes share. submeshes[0] must exist
// already, hence the resize(1) in the callers. For a second quad base is 4, giving 4, 5, 6 and 4,
// 6, 7.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = std::uint32_t(m.positions.size());
    for (Vec3 v : {a, b, c, d}) {
        m.positions.push_back(v);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

// Each face has four corners of its own, 24 in all, since a corner shared by three faces would
// need three normals.
std::shared_ptr<Mesh> cube() {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(1);
    const float h = 0.5f;
    addQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addQuad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    addQuad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    addQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    addQuad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    addQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> sphere(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(1);
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float theta = v * math::kPi;
        // Runs one step past the last segment: the extra column repeats the first one's positions
        // but has u = 1, so a texture closes without running backwards. sphere(8, 12) has 9 * 13 =
        // 117 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float phi = u * 2.0f * math::kPi;
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, 1.0f - v});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b lie on one ring, with c and d below them on the next. At the poles a whole
            // row falls on one point, so one triangle of each pair there has no area.
            const auto a = std::uint32_t(r * stride + s), b = a + 1, c = a + std::uint32_t(stride), d = c + 1;
            m->submeshes[0].insert(m->submeshes[0].end(), {a, b, c, b, d, c});
        }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(1);
    // Each segment brings its own 10 vertices: 4 for the side and 3 for each cap. The caps can't
    // share the side's vertices because their normals point up or down. Radius is 0.5, and y runs
    // from -1 to 1.
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.0f * math::kPi * float(s) / float(segments);
        const float a1 = 2.0f * math::kPi * float(s + 1) / float(segments);
        const Vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // Taken while p0 and p1 still have y = 0, so the side normals are horizontal.
        const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
        const auto base = std::uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {p0 + Vec3(0, -1, 0), p1 + Vec3(0, -1, 0), p1 + Vec3(0, 1, 0), p0 + Vec3(0, 1, 0)});
        m->normals.insert(m->normals.end(), {n0, n1, n1, n0});
        m->uvs.insert(m->uvs.end(), {{float(s) / segments, 0}, {float(s + 1) / segments, 0}, {float(s + 1) / segments, 1}, {float(s) / segments, 1}});
        m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        // caps
        for (float y : {1.0f, -1.0f}) {
            const auto c = std::uint32_t(m->positions.size());
            m->positions.insert(m->positions.end(), {Vec3(0, y, 0), p0 + Vec3(0, y, 0), p1 + Vec3(0, y, 0)});
            m->normals.insert(m->normals.end(), 3, Vec3(0, y, 0));
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0.5f + p0.x, 0.5f + p0.z}, {0.5f + p1.x, 0.5f + p1.z}});
            // The two caps face opposite ways, so their winding is opposite too.
            if (y > 0) m->submeshes[0].insert(m->submeshes[0].end(), {c, c + 2, c + 1});
            else m->submeshes[0].insert(m->submeshes[0].end(), {c, c + 1, c + 2});
        }
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> plane() {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(1);
    // Ten units square and facing up, with the texture stretched once over the whole.
    addQuad(*m, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> quad() {
    auto m = std::make_shared<Mesh>();
    m->submeshes.resize(1);
    // Faces -z. The corners start at +x to get that winding, so u grows toward -x.
    addQuad(*m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    m->computeBounds();
    return m;
}
}  // namespace meshes

}  // namespace engine
