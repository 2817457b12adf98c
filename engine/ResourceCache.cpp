/*
 * Resolves resource names for the cache: it checks a name, finds its file under the assets roots,
 * or makes a built-in mesh. Resources::load asks builtin first and turns to locate only when that
 * gives null, so a mesh file named "Cube" is not reached. The roots set by setRoots are tried in
 * order.
 */
#include "engine/ResourceCache.h"

#include "engine/Mesh.h"
#include "engine/Primitives.h"

namespace engine {

namespace fs = std::filesystem;

bool isSafeResourceName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')' || c == '#' || c == ':';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::string Resources::unsafeNameError(std::string_view name) {
    std::string s = "\"";
    s.append(name).append("\" is not a valid resource name");
    return s;
}

std::string Resources::missingError(const char* kind, std::string_view name) {
    std::string s = "no ";
    s.append(kind).append(" named \"").append(name).append("\"");
    return s;
}

// weakly_canonical also accepts folders that don't exist yet. The cache is emptied because a name
// may now lead to another file; this drops resources registered with add as well.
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
        // A file in the root gives a path such as "Textures/x.png"; a link leading out gives one
        // that starts with "..", and the search goes on with the next root.
        auto rel = real.lexically_relative(fs::canonical(root, ec));
        if (ec || rel.empty() || *rel.begin() == "..") continue;
        return real;
    }
    return {};
}

std::shared_ptr<Resource> Resources::builtin(std::type_index type, std::string_view name) {
    if (type != std::type_index(typeid(Mesh))) return nullptr;
    std::shared_ptr<Mesh> m;
    // Round primitives below about 20 pixels of radius: a 12-sided outline
    // strays from the true circle by under a pixel there.
    constexpr float kSimplerBelowPixels = 20;
    if (name == "Cube") m = meshes::cube();
    else if (name == "Sphere") {
        m = meshes::sphere();
        // At a radius of 20 pixels, a 12-sided outline strays by 20 * (1 - cos 15°), about 0.68
        // pixel.
        m->setSimpler(meshes::sphere(8, 12), kSimplerBelowPixels);
    } else if (name == "Cylinder") {
        m = meshes::cylinder();
        m->setSimpler(meshes::cylinder(12), kSimplerBelowPixels);
    } else if (name == "Plane") m = meshes::plane();
    else if (name == "Quad") m = meshes::quad();
    if (m) m->name = std::string(name);
    return m;
}

}  // namespace engine
