/*
 * Turns a mesh JSON file into a Mesh and chooses between a mesh and its coarser cut at draw time.
 * Loading hands the object to primitive when it has a "primitive" key and to triangles otherwise,
 * then puts the file path in front of the reason if either fails. The bounds pass also advances
 * revision, and setSimpler stores that number, so a cut has to be attached after the bounds are
 * final or it is passed over when drawing.
 */
#include "engine/Mesh.h"

#include "engine/JsonFile.h"
#include "engine/Primitives.h"

namespace engine {

namespace {

// A built-in shape at another size: {"primitive": "sphere", "radius": 0.045}.
struct PrimitiveFile {
    std::string primitive;                  // "sphere", "cube" or "cylinder"
    float radius = 0.5f;                    // metres; "size" says the same for a cube
    float size = 0.5f;
    int rings = 16, segments = 24;
    static void describe(StructBuilder<PrimitiveFile>& b) {
        b.field("primitive", &PrimitiveFile::primitive)
            .field("radius", &PrimitiveFile::radius, "metres")
            .field("size", &PrimitiveFile::size, "metres")
            .field("rings", &PrimitiveFile::rings)
            .field("segments", &PrimitiveFile::segments);
    }
};

struct TriangleFile {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::vector<int>> submeshes;  // indices into positions, three per triangle
    static void describe(StructBuilder<TriangleFile>& b) {
        b.field("positions", &TriangleFile::positions)
            .field("normals", &TriangleFile::normals)
            .field("uvs", &TriangleFile::uvs)
            .field("submeshes", &TriangleFile::submeshes);
    }
};

// Beyond these a primitive is either no shape at all or more triangles than any screen shows.
constexpr int kFewestSegments = 3, kMostSegments = 512;
constexpr int kFewestRings = 2, kMostRings = 256;

// The shape is generated at its built-in size and then scaled evenly: a radius of 0.045 multiplies
// the positions by 0.045 / 0.5 = 0.09. The normals keep their directions under an even scale, so
// they are left alone.
std::shared_ptr<Mesh> primitive(const Json& j, std::string& error) {
    PrimitiveFile f;
    error = FieldTraits<PrimitiveFile>::load(f, j, noObjectReferences());
    if (!error.empty()) return nullptr;
    // The key's presence decides, because an absent radius still reads as its default 0.5. With
    // both keys radius wins, for a cube too.
    const float size = j.contains("radius") ? f.radius : f.size;
    // Negated so that NaN is refused along with zero and negative sizes: a comparison with NaN is
    // false.
    if (!(size > 0)) {
        error = "the size of a primitive must be above zero";
        return nullptr;
    }
    // Checked whatever the shape, although a cube uses neither count and a cylinder only the
    // segments.
    if (f.segments < kFewestSegments || f.segments > kMostSegments || f.rings < kFewestRings || f.rings > kMostRings) {
        error = "a primitive has 2 to 256 rings and 3 to 512 segments";
        return nullptr;
    }
    std::shared_ptr<Mesh> m = f.primitive == "sphere"     ? meshes::sphere(f.rings, f.segments)
                              : f.primitive == "cube"     ? meshes::cube()
                              : f.primitive == "cylinder" ? meshes::cylinder(f.segments)
                                                          : nullptr;
    if (!m) {
        error = "unknown primitive \"" + f.primitive + "\" (sphere, cube or cylinder)";
        return nullptr;
    }
    // The built-ins are one unit across: radius 0.5 or half-size 0.5.
    for (Vec3& v : m->positions) v *= size / 0.5f;
    return m;
}

std::shared_ptr<Mesh> triangles(const Json& j, std::string& error) {
    // Asked of the JSON itself, since after loading an absent list and an empty one look the same.
    // Normals and uvs may be left out.
    if (!j.contains("positions") || !j.contains("submeshes")) {
        error = "a mesh lists its \"positions\" and \"submeshes\"";
        return nullptr;
    }
    TriangleFile f;
    error = FieldTraits<TriangleFile>::load(f, j, noObjectReferences());
    if (!error.empty()) return nullptr;
    auto m = std::make_shared<Mesh>();
    for (const auto& sub : f.submeshes) {
        auto& list = m->submeshes.emplace_back();
        for (int i : sub) {
            // With four positions, 3 passes while 4 or -1 rejects the whole mesh. This has to run
            // before positions is moved out below.
            if (i < 0 || std::size_t(i) >= f.positions.size()) {
                error = "an index points past the last vertex";
                return nullptr;
            }
            list.push_back(std::uint32_t(i));
        }
    }
    m->positions = std::move(f.positions);
    m->normals = std::move(f.normals);
    m->uvs = std::move(f.uvs);
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error) {
    std::optional<Json> j = readJsonFile(p, error);
    if (!j) return nullptr;
    std::string why;
    std::shared_ptr<Mesh> m;
    if (!j->is_object()) why = "a mesh file is one object, got " + jsonTypeName(*j);
    else m = j->contains("primitive") ? primitive(*j, why) : triangles(*j, why);
    if (!m) {
        error = p.string() + ": " + why;
        return nullptr;
    }
    m->name = std::move(name);
    m->path = p;
    m->computeBounds();
    return m;
}

// Ties the cut to the geometry as it is now: a cut set at revision 1 is ignored once computeBounds
// makes it 2, until this is called again.
void Mesh::setSimpler(std::shared_ptr<Mesh> coarser, float belowPixels) {
    simpler = {std::move(coarser), belowPixels, revision};
}

// Returns a reference to the caller's own pointer or to the one stored in the mesh, so no
// reference count changes. The result is good only while that pointer stays in place.
const std::shared_ptr<Mesh>& meshForScreenRadius(const std::shared_ptr<Mesh>& mesh, float pixelRadius) {
    if (!mesh) return mesh;
    const Mesh::Simpler& s = mesh->simpler;
    // The threshold is exclusive: a radius equal to belowPixels draws the full mesh. Submesh
    // counts must match because each index list belongs to a material slot.
    if (s.mesh && pixelRadius < s.belowPixels && mesh->revision == s.ofRevision && s.mesh->submeshes.size() == mesh->submeshes.size())
        return s.mesh;
    return mesh;
}

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = {0, 0, 0};
        return;
    }
    // Starting at a real vertex keeps the origin out of the box: x values of 2 and 5 give 2 to 5,
    // not 0 to 5.
    boundsMin = boundsMax = positions[0];
    for (const Vec3& v : positions) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
    ++revision;
}

}  // namespace engine
