// Build lists and scene loading. A game is an ordered list of scene files;
// loading a scene (by build index or name) happens at the end of the frame:
// every object not marked to survive loads goes, the new scene is built and
// woken, and every behaviour hears OnLevelLoaded.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scenes {
public:
    // Reads games/<name>.json: { "scenes": ["Startup", "MainMenu", ...] }.
    bool loadBuildList(std::string_view game, std::string& error);
    void setBuildList(std::string game, std::vector<std::string> scenes);
    const std::string& game() const { return game_; }

    int count() const { return int(scenes_.size()); }
    const std::vector<std::string>& names() const { return scenes_; }
    int indexOf(std::string_view name) const;   // -1 when not in the build

    int activeIndex() const { return activeIndex_; }
    const std::string& activeName() const { return activeName_; }

    // Requests; the last request of a frame wins, carried out at its end.
    void load(int buildIndex);
    void load(std::string_view name);
    // Another game's build list (games/<name>.json), read now and put in
    // place at the end of the frame, when its first scene loads. A missing or
    // bad list is logged and refused, and the current game goes on. A fresh
    // start also drops the objects marked to survive loads: a mode's own
    // keeper must not follow the player into another game.
    enum class GameStart { KeepSurvivors, Fresh };
    bool loadGame(std::string_view game, GameStart start = GameStart::KeepSurvivors);
    bool hasPending() const { return pending_.has_value(); }
    // Whether the pending load starts another game afresh; read before takePending.
    bool pendingFreshStart() const { return pendingGame_ && pendingGame_->start == GameStart::Fresh; }
    std::optional<std::string> takePending();
    void setActive(int index, std::string name) {
        activeIndex_ = index;
        activeName_ = std::move(name);
    }

private:
    std::string game_;
    std::vector<std::string> scenes_;
    int activeIndex_ = -1;
    std::string activeName_;
    std::optional<std::string> pending_;
    struct Game {
        std::string name;
        std::vector<std::string> scenes;
        GameStart start = GameStart::KeepSurvivors;
    };
    std::optional<Game> pendingGame_;
};

Scenes& scenes();

}  // namespace engine
