/*
 * Reads and writes materials as JSON. A string is looked up as a named MaterialAsset through
 * resources(); an object is read field by field over defaults or over its "base", which may itself
 * be a string or an object. MaterialAsset::loadFile passes a file's document to the same load, so
 * files and inline descriptions follow one set of rules, and g_materialsBeingRead carries the
 * names across that recursion.
 */
#include "engine/Materials.h"

#include <algorithm>

#include "engine/JsonFile.h"

namespace engine {

namespace {
// The named materials being read, outermost first. One may start from
// another, but one that starts from itself, however far round, would never
// finish loading.
std::vector<std::string> g_materialsBeingRead;

const std::vector<FieldInfo>& materialFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        StructBuilder<Material> b(f);
        Material::describe(b);
        return f;
    }();
    return fields;
}
}  // namespace

void Material::describe(StructBuilder<Material>& b) {
    // These are the keys load fills. FieldTraits<Material>::save writes its keys by hand, so a new
    // field has to be added in both places.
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
        // Copies the values, so fields changed on top of a base never alter the shared asset. The
        // texture pointer is still shared.
        m = asset->material;
        return {};
    }
    if (!j.is_object()) return "expected a material name or description, got " + jsonTypeName(j);
    // Everything is built in a local and moved to m at the end, so a failed load leaves m as it
    // was.
    Material out;
    if (j.contains("base")) {
        std::string err = load(out, j["base"], ctx);
        if (!err.empty()) return "base: " + err;
    }
    // Runs after the base so that the description's own values win: {"base": "steel", "metallic":
    // 0.5} takes all of steel, then replaces metallic.
    std::string err = loadFields(materialFields(), &out, j, ctx, "material value", "base");
    if (!err.empty()) return err;
    m = std::move(out);
    return {};
}

std::shared_ptr<MaterialAsset> MaterialAsset::loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error) {
    // If a starts from b and b from a, the list holds a, b when a is asked for again, and that
    // request fails here instead of recursing on.
    if (std::find(g_materialsBeingRead.begin(), g_materialsBeingRead.end(), name) != g_materialsBeingRead.end()) {
        error = p.string() + ": the material \"" + name + "\" starts from itself";
        return nullptr;
    }
    std::optional<Json> j = readJsonFile(p, error);
    if (!j) return nullptr;
    auto a = std::make_shared<MaterialAsset>();
    g_materialsBeingRead.push_back(name);
    std::string err = FieldTraits<Material>::load(a->material, *j, noObjectReferences());
    // Popped before the error is looked at, so a failed read leaves no name behind that would make
    // a later attempt look like a cycle.
    g_materialsBeingRead.pop_back();
    if (!err.empty()) {
        error = p.string() + ": " + err;
        return nullptr;
    }
    if (a->material.name.empty()) a->material.name = name;
    a->name = std::move(name);
    a->path = p;
    return a;
}

}  // namespace engine
