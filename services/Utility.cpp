#include "services/Utility.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"
#include "screens/Menu.h"
#include "services/LoadWait.h"

ENGINE_REGISTER(Utility)

void Utility::describe(engine::ClassBuilder<Utility>& c) {
    c.field("loadingTexture", &Utility::loadingTexture)
        .field("loadingTexturePortrait", &Utility::loadingTexturePortrait)
        .field("loading", &Utility::loading)
        .field("amazon", &Utility::amazon)
        .field("loadStore", &Utility::loadStore)
        .field("selectedObject", &Utility::selectedObject)
        .statics("_instance", &Utility::_instance);
}

namespace {

bool isLive(const Utility* keeper) { return keeper && !keeper->gameObject().isDestroyed(); }

// The keeper of a freshly made music player.
Utility* keeperOn(engine::GameObject* player) {
    Utility* keeper = player ? player->getComponent<Utility>() : nullptr;
    if (player && !keeper) engine::log::error("Utility: the \"Music\" template carries no Utility");
    return keeper;
}

// Each frame of a load's wait: the task looks at its count once per frame.
engine::WaitRealSeconds nextFrame() { return engine::waitRealSeconds(0); }

}  // namespace

Utility::MadeMusicPlayer Utility::makeMusicPlayer() {
    std::string why;
    auto music = engine::resources().load<engine::Template>(scene::resources::kMusicTemplate, &why);
    if (!music) {
        engine::log::error("Utility: cannot make the music player: " + why);
        return {};
    }
    return {music, engine::instantiate(*music, {0, 0, 0}, engine::Quat{1, 0, 0, 0})};
}

Utility* Utility::instance() {
    if (isLive(_instance.get())) return _instance.get();
    Utility* keeper = engine::findObjectOfType<Utility>();
    if (!isLive(keeper)) keeper = keeperOn(makeMusicPlayer().player);
    if (!keeper) return nullptr;
    _instance = engine::refTo(keeper);
    engine::dontDestroyOnLoad(keeper->gameObject());
    return keeper;
}

// A newer keeper always takes over the registration.
void Utility::Awake() { _instance = engine::refTo(this); }

void Utility::Start() { engine::log::info(gameObject().name + ": HI bro"); }

// ---- level loads ----------------------------------------------------------------
// A request for a scene the build doesn't have (a level-selection tile of a
// level not made yet) is refused with a log line: the loading screen would
// otherwise stay up for good, with the GUI switched off under it.
namespace {
bool inBuild(int buildIndex) { return buildIndex >= 0 && buildIndex < engine::scenes().count(); }
bool inBuild(std::string_view sceneName) { return engine::scenes().indexOf(sceneName) >= 0; }
template <class Target>
bool refuseMissing(const Target& target, const std::string& what) {
    if (inBuild(target)) return false;
    engine::log::error("Utility: no scene " + what + " in the build; staying here");
    return true;
}
}  // namespace

void Utility::LoadLevel(int buildIndex) {
    if (refuseMissing(buildIndex, "at build index " + std::to_string(buildIndex))) return;
    loading = true;
    startTask(LoadSelectedLevel(buildIndex, newRequest()));
}

void Utility::LoadLevelString(std::string_view sceneName) {
    if (refuseMissing(sceneName, "named \"" + std::string(sceneName) + "\"")) return;
    loading = true;
    startTask(LoadSelectedLevelString(std::string(sceneName), newRequest()));
}

void Utility::LoadLevelInSelection(std::string_view sceneName) {
    if (refuseMissing(sceneName, "named \"" + std::string(sceneName) + "\"")) return;
    loading = true;
    startTask(LoadSelectedLevelSelection(std::string(sceneName), newRequest()));
}

void Utility::LoadMainMenu() {
    if (inBuild(scene::levels::kMainMenu)) LoadLevelString(scene::levels::kMainMenu);
    else LoadLevel(0);
}

void Utility::OpenStore() {
    if (!inBuild(scene::levels::kMainMenu)) {
        if (engine::scenes().loadGame(kStoreGame)) loadStore = true;
        return;
    }
    loadStore = true;
    LoadLevelString(scene::levels::kMainMenu);
}

int Utility::MenuBuildIndex() { return std::max(0, engine::scenes().indexOf(scene::levels::kMainMenu)); }

// Every request waits on its own, but only the latest one loads: a load
// asked for earlier (a level tile's longer wait, a reload before the back key)
// never lands after a later one. The waits never freeze (see LoadWait).
engine::Task Utility::LoadSelectedLevel(int buildIndex, std::uint64_t request) {
    for (LoadWait wait(kLoadWait); !wait.over();) co_await nextFrame();
    if (isLatest(request)) engine::scenes().load(buildIndex);
}

engine::Task Utility::LoadSelectedLevelString(std::string sceneName, std::uint64_t request) {
    for (LoadWait wait(kLoadWait); !wait.over();) co_await nextFrame();
    if (isLatest(request)) engine::scenes().load(sceneName);
}

engine::Task Utility::LoadSelectedLevelSelection(std::string sceneName, std::uint64_t request) {
    for (LoadWait wait(kSelectionLoadWait); !wait.over();) co_await nextFrame();
    if (isLatest(request)) engine::scenes().load(sceneName);
}

// Any completed load ends the loading screen, also those the keeper didn't ask for.
void Utility::OnLevelLoaded(int) {
    engine::log::info("Level Loaded");
    loading = false;
}

// ---- back key -------------------------------------------------------------------
void Utility::Update() {
    if (engine::input().keyDown(engine::Key::Escape)) onBackKey();
}

// One step back: a load still waiting is called off (and, in the main menu
// scene, that is the whole step); a screen of the main menu scene other than
// the main menu itself goes back to it; the main menu quits. Anywhere else
// the main menu scene loads at once, without the loading screen.
void Utility::onBackKey() {
    const bool waiting = loading;
    newRequest();
    // A build without "MainMenu" (the coin run's) opens on its menu at index 0.
    const bool hasMainMenu = inBuild(scene::levels::kMainMenu);
    const bool inMainMenu = hasMainMenu ? engine::scenes().activeName() == scene::levels::kMainMenu : engine::scenes().activeIndex() == 0;
    if (!inMainMenu) {
        if (hasMainMenu) engine::scenes().load(scene::levels::kMainMenu);
        else engine::scenes().load(0);
        return;
    }
    if (waiting) {
        loading = false;
        return;
    }
    for (Menu* screen : engine::findObjectsOfType<Menu>())
        if (screen->GoBack()) return;
    engine::app().quit();
}

// ---- loading screen -------------------------------------------------------------
void Utility::OnGUI() {
    if (!loading) {
        engine::gui().setEnabled(true);
        return;
    }
    drawLoadingScreen();
}

// Over every screen, and with the screens' buttons switched off under it. A
// phone held upright gets the upright picture, not the wide one squeezed.
void Utility::drawLoadingScreen() {
    engine::Gui& g = engine::gui();
    g.setDepth(-1);
    g.setEnabled(false);
    const engine::App& a = engine::app();
    const bool upright = a.screenHeight > a.screenWidth && loadingTexturePortrait;
    g.drawTexture({0, 0, float(a.screenWidth), float(a.screenHeight)}, upright ? loadingTexturePortrait : loadingTexture);
    g.setDepth(0);
}

// ---- chosen skin ----------------------------------------------------------------
void Utility::SetSelection(engine::GameObject& g) {
    if (engine::GameObject* old = selectedObject.get()) engine::destroy(*old);
    engine::GameObject* copy = engine::instantiate(g);
    selectedObject = copy ? copy->ref() : engine::ObjectRef{};
    if (!copy) return;
    engine::dontDestroyOnLoad(*copy);
    copy->setActive(false);
}
