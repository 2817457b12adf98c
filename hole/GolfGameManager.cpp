#include "hole/GolfGameManager.h"

#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"

ENGINE_REGISTER(GolfGameManager)

void GolfGameManager::describe(engine::ClassBuilder<GolfGameManager>& c) {
    c.field("maxHits", &GolfGameManager::maxHits, "shots")
        .statics("noOfHits", &GolfGameManager::noOfHits)
        .statics("shotsLeft", &GolfGameManager::shotsLeft)
        .statics("isInHole", &GolfGameManager::isInHole)
        .statics("playing", &GolfGameManager::playing)
        .statics("gameClear", &GolfGameManager::gameClear)
        .statics("instance", &GolfGameManager::instance);
}

void GolfGameManager::Awake() { instance = engine::refTo(this); }

void GolfGameManager::Start() {
    gameClear = false;
    playing = true;
    isInHole = false;
    noOfHits = 0;
    // The in-play display must exist before the first count reaches it.
    tell("AddMenuIngame");
    engine::sendMessage(gameObject(), "SetShotsLeft", maxHits);
    shotsLeft = maxHits - noOfHits;
}

void GolfGameManager::Update() {
    if (isInHole && playing) Cleared();
}

void GolfGameManager::SetupBall() { tell("SetBallSkin"); }

void GolfGameManager::HitBall() {
    ++noOfHits;
    shotsLeft = maxHits - noOfHits;
    engine::sendMessage(gameObject(), "SetShotsLeft", shotsLeft);
}

void GolfGameManager::EndGame() {
    playing = false;
    destroyIfPresent("Camera");
    destroyIfPresent("Shoot");
    tell("RemoveMenuIngame");
}

void GolfGameManager::Cleared() {
    EndGame();
    const int levelNumber = engine::scenes().activeIndex() - 1;
    engine::prefs().setInt("Credits", engine::prefs().getInt("Credits") + kCreditsPerLevel * levelNumber);
    tell("AddMenuCleared");
    gameClear = true;
}

void GolfGameManager::GameOver() {
    EndGame();
    gameClear = true;
    tell("AddMenuGameOver");
}

void GolfGameManager::tell(const char* message) { engine::sendMessage(gameObject(), message); }

void GolfGameManager::destroyIfPresent(const char* objectName) {
    if (engine::GameObject* o = engine::find(objectName)) engine::destroy(*o);
}
