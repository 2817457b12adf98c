/*
 * Reads a game's ordered scene list and queues scene changes for the frame's end. Requests are
 * checked at once but only recorded; takePending later hands over the scene name and, if another
 * game was asked for, swaps in its list. Until then the current game and its scene indices stay
 * valid.
 */
#include "engine/Scenes.h"

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The scene names of a build list: "" or what is wrong with it.
std::string sceneNames(const Json& j, std::vector<std::string>& out) {
    if (!j.is_object() || !j.contains("scenes")) return "a build list is an object with a \"scenes\" list";
    // The init-statement keeps the converter's message, and an empty string means success, so the
    // branch runs only on an error.
    if (std::string err = FieldTraits<std::vector<std::string>>::load(out, j["scenes"], noObjectReferences()); !err.empty())
        return "scenes: " + err;
    // loadGame takes the first entry without looking, so an empty list must be refused here.
    if (out.empty()) return "the build list is empty";
    return {};
}
}  // namespace

namespace {
std::optional<std::vector<std::string>> readBuildList(std::string_view game, std::string& error) {
    const std::filesystem::path p = resources().locate("games", std::string(game) + ".json");
    if (p.empty()) {
        error = "no game named \"" + std::string(game) + "\" (looked for games/" + std::string(game) + ".json)";
        return std::nullopt;
    }
    std::optional<Json> j = readJsonFile(p, error);
    if (!j) return std::nullopt;
    std::vector<std::string> list;
    if (const std::string why = sceneNames(*j, list); !why.empty()) {
        error = p.string() + ": " + why;
        return std::nullopt;
    }
    return list;
}
}  // namespace

bool Scenes::loadBuildList(std::string_view game, std::string& error) {
    std::optional<std::vector<std::string>> list = readBuildList(game, error);
    if (!list) return false;
    // Replaces the list at once, unlike loadGame, and a failed read returns before touching the
    // current one.
    setBuildList(std::string(game), std::move(*list));
    return true;
}

bool Scenes::loadGame(std::string_view game, GameStart start) {
    std::string error;
    std::optional<std::vector<std::string>> list = readBuildList(game, error);
    if (!list) {
        log::error("Cannot switch to the game \"" + std::string(game) + "\": " + error);
        return false;
    }
    // The name comes from the new list, not from scenes_, and must be copied before the next
    // statement moves that list away.
    pending_ = list->front();
    pendingGame_ = Game{std::string(game), std::move(*list), start};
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
    // The last request wins: dropping a queued game keeps its list from being installed along with
    // this scene of the current game.
    pendingGame_.reset();
}

void Scenes::load(std::string_view name) {
    // Looks in the current list even while another game is queued, since that game's list is not
    // in place yet.
    if (indexOf(name) < 0) {
        log::error("Cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return;
    }
    pending_ = std::string(name);
    pendingGame_.reset();
}

std::optional<std::string> Scenes::takePending() {
    auto p = std::move(pending_);
    // A moved-from optional still holds a value, so without this reset hasPending would stay true.
    pending_.reset();
    if (pendingGame_) setBuildList(std::move(pendingGame_->name), std::move(pendingGame_->scenes));
    pendingGame_.reset();
    return p;
}

}  // namespace engine
