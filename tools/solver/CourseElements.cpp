/*
 * Reads the asset JSON for two questions: which course pieces a level holds, and which levels a
 * build list names. The first walks the scene document recursively and carries on into each
 * template file that a string points to, sharing one set of visited names across the walk. A file
 * that cannot be read is reported on stderr and adds nothing to the answer.
 */
#include "tools/solver/CourseElements.h"

#include <cstdio>
#include <optional>

#include "engine/JsonFile.h"

namespace solver {

namespace {

std::optional<engine::Json> readAsset(const std::filesystem::path& file) {
    std::string error;
    std::optional<engine::Json> doc = engine::readJsonFile(file, error);
    if (!doc) std::fprintf(stderr, "pocketputt_solver: %s\n", error.c_str());
    return doc;
}

// Every "kind" under `node`; strings that name a template are followed into it.
void collectKinds(const std::filesystem::path& assets, const engine::Json& node, std::set<std::string>& seenTemplates,
                  std::set<std::string>& kinds) {
    // An array needs no return of its own: once its items are walked, the object test below ends
    // the call.
    if (node.is_array())
        for (const engine::Json& item : node) collectKinds(assets, item, seenTemplates, kinds);
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        if (key == "kind" && value.is_string()) kinds.insert(value.get<std::string>());
        if (value.is_string() && key != "kind") {
            const std::string name = value.get<std::string>();
            const std::filesystem::path file = assets / "templates" / (name + ".json");
            // The name is recorded before the file is looked for, so templates that name each
            // other cannot recurse forever. Ordinary strings simply have no such file.
            if (seenTemplates.insert(name).second && std::filesystem::exists(file))
                if (const std::optional<engine::Json> doc = readAsset(file)) collectKinds(assets, *doc, seenTemplates, kinds);
        }
        collectKinds(assets, value, seenTemplates, kinds);
    }
}

}  // namespace

std::set<std::string> courseElements(const std::filesystem::path& assets, const std::string& level) {
    std::set<std::string> kinds, seenTemplates;
    if (const std::optional<engine::Json> scene = readAsset(assets / "scenes" / (level + ".json")))
        collectKinds(assets, *scene, seenTemplates, kinds);
    return kinds;
}

std::vector<std::string> levelsOf(const std::filesystem::path& assets, const std::string& game) {
    std::vector<std::string> levels;
    const std::optional<engine::Json> list = readAsset(assets / "games" / (game + ".json"));
    if (!list || !list->contains("scenes")) return levels;
    const engine::Json& scenes = (*list)["scenes"];
    // A list with fewer than two scenes yields no levels.
    for (std::size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i].is_string() && scenes[i].get<std::string>() != "MainMenu") levels.push_back(scenes[i].get<std::string>());
    return levels;
}

}  // namespace solver
