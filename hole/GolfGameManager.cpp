#include "hole/GolfGameManager.h"

#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"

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
    // Checked here, not in Awake: code that adds the manager sets the limit after.
    // A hole that starts with no shots, or more than the display can count, is a typing slip.
    if (maxHits < kFewestHits || maxHits > kMostHits) {
        engine::log::error("GolfGameManager on \"" + gameObject().name + "\": maxHits " + std::to_string(maxHits) + " is not from " +
                           std::to_string(kFewestHits) + " to " + std::to_string(kMostHits) + "; playing with " +
                           std::to_string(kFallbackHits));
        maxHits = kFallbackHits;
    }
    gameClear = false;
    playing = true;
    isInHole = false;
    noOfHits = 0;
    // The in-play display must exist before the first count reaches it.
    tell(scene::messages::kAddMenuIngame);
    engine::sendMessage(gameObject(), scene::messages::kSetShotsLeft, maxHits);
    shotsLeft = maxHits - noOfHits;
}

void GolfGameManager::Update() {
    if (isInHole && playing) Cleared();
}

void GolfGameManager::SetupBall() { tell(scene::messages::kSetBallSkin); }

void GolfGameManager::HitBall() {
    ++noOfHits;
    shotsLeft = maxHits - noOfHits;
    engine::sendMessage(gameObject(), scene::messages::kSetShotsLeft, shotsLeft);
}

void GolfGameManager::EndGame() {
    playing = false;
    destroyIfPresent(scene::objects::kTurningStick);
    destroyIfPresent(scene::objects::kShotButton);
    tell(scene::messages::kRemoveMenuIngame);
}

void GolfGameManager::Cleared() {
    EndGame();
    // By the level's name, not its build index: a hole of another build list pays nothing.
    const int levelNumber = scene::levels::levelNumber(engine::scenes().activeName());
    // Saturating: a hand-edited balance near the limit stays there instead of wrapping negative.
    engine::prefs().addInt64(scene::prefs::kCredits, std::int64_t(kCreditsPerLevel) * levelNumber);
    tell(scene::messages::kAddMenuCleared);
    gameClear = true;
}

void GolfGameManager::GameOver() {
    EndGame();
    gameClear = true;
    tell(scene::messages::kAddMenuGameOver);
}

void GolfGameManager::tell(std::string_view message) { engine::sendMessage(gameObject(), message); }

void GolfGameManager::destroyIfPresent(std::string_view objectName) {
    if (engine::GameObject* o = engine::find(objectName)) engine::destroy(*o);
}
