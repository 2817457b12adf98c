// The persistent keeper. It lives on the music player "Music(Clone)", which
// survives every level load, and from there it changes levels behind its
// loading screen, maps the back key, keeps the chosen ball skin and carries
// the one-shot "open the skin chooser" request of the "Store" buttons.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Task.h"

class Utility : public engine::Behaviour {
    ENGINE_CLASS(Utility)
public:
    static constexpr double kLoadWait = 0.3;            // seconds of game time before a load
    static constexpr double kSelectionLoadWait = 1.0;   // the same, for a level picked in level selection

    static inline engine::Ref<Utility> _instance;        // the registered keeper
    // The one keeper: registered, found in the scene, or made from the "Music"
    // template. Null only when the template is missing or has no keeper.
    static Utility* instance();

    // A fresh persistent music player, cloned from the "Music" template at the
    // origin, with the template it came from: the one way both this accessor
    // and the screens make it. Both empty, with an error line, when the
    // template is missing. The caller marks the player to survive level loads.
    struct MadeMusicPlayer {
        std::shared_ptr<engine::Template> music;
        engine::GameObject* player = nullptr;
    };
    static MadeMusicPlayer makeMusicPlayer();

    std::shared_ptr<engine::Texture> loadingTexture;     // stretched over the whole screen while loading
    std::shared_ptr<engine::Texture> loadingTexturePortrait;  // the same for a screen taller than wide; none: loadingTexture
    bool loading = false;                                // from a load request until the next level has loaded
    bool amazon = false;                                 // store-edition flag; nothing acts on it
    bool loadStore = false;                              // the main menu opens the skin chooser next time
    engine::ObjectRef selectedObject;                    // hidden, persistent copy of the chosen ball skin

    void LoadLevel(int buildIndex);
    void LoadLevelString(std::string_view sceneName);
    void LoadLevelInSelection(std::string_view sceneName);
    // The build's menu: "MainMenu", or build index 0 in a build without it (the coin run's).
    void LoadMainMenu();
    // The skin chooser: the main menu opened on it, behind the loading screen;
    // from a build without "MainMenu" (the coin run's), through the 25-level
    // game's build list, whose main menu opens on it all the same.
    void OpenStore();
    static constexpr std::string_view kStoreGame = "default";
    // Where that menu sits in the build: levels count from the scene after it.
    static int MenuBuildIndex();
    // Keeps a hidden copy of the skin entry `g`, replacing the previous one.
    void SetSelection(engine::GameObject& g);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnLevelLoaded(int buildIndex) override;
    static void describe(engine::ClassBuilder<Utility>& c);

private:
    // Each task loads only if no later request came while it waited.
    engine::Task LoadSelectedLevel(int buildIndex, std::uint64_t request);
    engine::Task LoadSelectedLevelString(std::string sceneName, std::uint64_t request);
    engine::Task LoadSelectedLevelSelection(std::string sceneName, std::uint64_t request);
    // A new request: every load still waiting is cancelled by it.
    std::uint64_t newRequest() { return ++latestRequest_; }
    bool isLatest(std::uint64_t request) const { return request == latestRequest_; }
    void onBackKey();
    void drawLoadingScreen();

    std::uint64_t latestRequest_ = 0;
};
