// The resource cache: resources by kind and plain name, loaded from the first
// assets folder that has the file and kept until the folders change. A name
// can never reach outside the assets folders.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

// True for names made only of letters, digits, blanks and "_-.()#:", not
// starting with a dot: no separators, no parent steps.
bool isSafeResourceName(std::string_view name);

// A kind of resource declares where its files are and how one is read:
//   static constexpr const char* kFolder, kKind;
//   static std::vector<std::string> extensions();
//   static std::shared_ptr<T> loadFile(const path&, std::string name, Resources&, std::string& error);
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
    static std::string unsafeNameError(std::string_view name);
    static std::string missingError(const char* kind, std::string_view name);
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
        why = unsafeNameError(name);
    } else {
        for (const std::string& ext : T::extensions()) {
            std::filesystem::path p = locate(T::kFolder, std::string(name) + ext);
            if (p.empty()) continue;
            loaded = T::loadFile(p, std::string(name), *this, why);
            break;
        }
        if (!loaded && why.empty()) why = missingError(T::kKind, name);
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

}  // namespace engine
