/*
 * Loads an object template from JSON, checking only that the root is an object; on failure it
 * returns null with the reason in the error string, otherwise the template owns the parsed
 * description.
 */
#include "engine/TemplateFile.h"

#include "engine/JsonFile.h"

namespace engine {

std::shared_ptr<Template> Template::loadFile(const std::filesystem::path& p, std::string name, Resources&, std::string& error) {
    std::optional<Json> description = readJsonFile(p, error);
    if (!description) return nullptr;
    if (!description->is_object()) {
        error = p.string() + ": a template is one object description";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->description = std::move(*description);
    t->name = std::move(name);
    t->path = p;
    return t;
}

}  // namespace engine
