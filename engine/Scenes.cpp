#include "engine/Scenes.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

bool Scenes::loadBuildList(std::string_view game, std::string& error) {
    const std::filesystem::path p = resources().locate("games", std::string(game) + ".json");
    if (p.empty()) {
        error = "no game named \"" + std::string(game) + "\" (looked for games/" + std::string(game) + ".json)";
        return false;
    }
    std::string text;
    if (!readTextFile(p, text)) {
        error = p.string() + ": cannot read the build list";
        return false;
    }
    try {
        Json j = parseJsonWithComments(text);
        std::vector<std::string> list;
        for (const Json& s : j.at("scenes")) list.push_back(s.get<std::string>());
        if (list.empty()) {
            error = p.string() + ": the build list is empty";
            return false;
        }
        setBuildList(std::string(game), std::move(list));
    } catch (const Json::exception& e) {
        error = p.string() + ": " + e.what();
        return false;
    }
    return true;
}

void Scenes::setBuildList(std::string game, std::vector<std::string> scenes) {
    game_ = std::move(game);
    scenes_ = std::move(scenes);
}

int Scenes::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return int(i);
    return -1;
}

void Scenes::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        log::error("Cannot load scene " + std::to_string(buildIndex) + ": the build has " + std::to_string(count()) + " scenes");
        return;
    }
    pending_ = scenes_[std::size_t(buildIndex)];
}

void Scenes::load(std::string_view name) {
    if (indexOf(name) < 0) {
        log::error("Cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return;
    }
    pending_ = std::string(name);
}

std::optional<std::string> Scenes::takePending() {
    auto p = std::move(pending_);
    pending_.reset();
    return p;
}

}  // namespace engine
