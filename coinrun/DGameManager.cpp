/*
 * Runs a level from set-up to its single end. Start gathers the car, the coins and the display;
 * then Update drains the clock while AddCoin raises the count, and whichever finishes first
 * reaches GameOver or LevelCleared. Both test `playing`, add their own screen and hand over to
 * EndGame, which clears `playing`, so a second ending is refused.
 */
#include "coinrun/DGameManager.h"

#include <cmath>

#include "coinrun/CoinRunNames.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"

ENGINE_REGISTER(DGameManager)

void DGameManager::describe(engine::ClassBuilder<DGameManager>& c) {
    c.field("time", &DGameManager::time, "seconds of game time left")
        .field("playing", &DGameManager::playing)
        .field("currentCoins", &DGameManager::currentCoins, "coins")
        .field("maxCoins", &DGameManager::maxCoins, "coins")
        .field("coins", &DGameManager::coins)
        .field("coinPickupSound", &DGameManager::coinPickupSound)
        .field("car", &DGameManager::car)
        .field("m_audio", &DGameManager::m_audio)
        .field("util", &DGameManager::util)
        .statics("instance", &DGameManager::instance)
        .message("AddCoin", &DGameManager::AddCoin)
        .message("GameOver", &DGameManager::GameOver)
        .message("LevelCleared", &DGameManager::LevelCleared);
}

void DGameManager::Awake() {
    instance = engine::refTo(this);
    playing = true;
}

void DGameManager::Start() {
    util = engine::refTo(Utility::instance());
    m_audio = engine::refTo(gameObject().getComponent<engine::AudioSource>());
    engine::GameObject* vehicle = engine::findWithTag(coinrun::kCarTag);
    car = vehicle ? vehicle->ref() : engine::ObjectRef{};
    // The list is rebuilt from the tags whatever it held before, so maxCoins matches the objects
    // found now.
    coins.clear();
    for (engine::GameObject* coin : engine::findAllWithTag(coinrun::kCoinTag)) coins.push_back(coin->ref());
    maxCoins = int(coins.size());
    ingame_ = engine::refTo(gameObject().addComponent<MenuIngame>());
    gameObject().addComponent<engine::AudioSource>();
    std::string why;
    coinPickupSound = engine::resources().load<engine::AudioClip>(coinrun::kCoinPickUpSound, &why);
    // A clip that fails to load costs only a warning: AddCoin tests the pointer and counts without
    // it.
    if (!coinPickupSound) engine::log::warning("DGameManager: " + why);
    // Comes after ingame_ is set, since without a display it writes nothing.
    showWhatIsLeft();
}

void DGameManager::Update() {
    if (!playing) return;
    time -= engine::time().deltaTime;
    if (time <= 0) {
        // With 0.01 s left, a 0.02 s frame gives -0.01, which is put back to 0 before the run
        // ends.
        time = 0;
        GameOver();
    }
    // Also reached on the frame that ends the run, so the line can still change to 0:00.
    showWhatIsLeft();
}

// A coin after the end still counts and sounds; the run has already ended, so
// the clearing that follows does nothing.
void DGameManager::AddCoin() {
    ++currentCoins;
    if (engine::AudioSource* source = m_audio.get(); source && coinPickupSound) source->PlayOneShot(coinPickupSound);
    if (currentCoins >= maxCoins) LevelCleared();
}

void DGameManager::GameOver() {
    if (!playing) return;
    gameObject().addComponent<MenuGameOver>();
    EndGame();
}

void DGameManager::LevelCleared() {
    if (!playing) return;
    gameObject().addComponent<MenuCleared>();
    keepLevelRecord();
    EndGame();
}

// The highest coin level cleared: a replayed earlier level never lowers it.
void DGameManager::keepLevelRecord() const {
    const int cleared = engine::scenes().activeIndex();
    // With 3 saved, clearing index 2 writes nothing and clearing index 4 saves 4.
    if (cleared > engine::prefs().getInt(coinrun::kLevelRecord)) engine::prefs().setInt(coinrun::kLevelRecord, cleared);
}

void DGameManager::EndGame() {
    // Disabled rather than removed, so showWhatIsLeft can still write to it afterwards.
    if (MenuIngame* display = ingame_.get()) display->setEnabled(false);
    if (engine::GameObject* vehicle = car.get()) engine::sendMessage(*vehicle, coinrun::kDisableCarScript);
    playing = false;
    if (engine::GameObject* controls = engine::find(coinrun::kMobileControls)) engine::destroy(*controls);
}

std::string DGameManager::FormatedTime() const {
    const int seconds = int(std::floor(std::max(0.0f, time)));
    // 65.2 s is cut to 65, which splits into 1 and 5; the extra zero makes it "1:05".
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// The in-play display's line, written again only when a whole second passes,
// so a frame in between builds no text; it stays short enough to be drawn
// without an allocation.
void DGameManager::showWhatIsLeft() {
    MenuIngame* display = ingame_.get();
    const int seconds = int(std::floor(std::max(0.0f, time)));
    // Going from 65.9 to 65.1 stays at 65 and returns here; 64.9 gives 64 and rewrites the line.
    if (!display || seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    display->status = "Time left " + FormatedTime();
}
