// Object templates: the description of one object tree in templates/<name>.json,
// cloned by name (see SceneFile.h for what a description holds).
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ResourceCache.h"

namespace engine {

class Template : public Resource {
public:
    static constexpr const char* kFolder = "templates";
    static constexpr const char* kKind = "template";
    static std::vector<std::string> extensions() { return {".json"}; }
    // Only parsed here: the description is checked when it is built.
    static std::shared_ptr<Template> loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error);
    Json description;
};

}  // namespace engine
