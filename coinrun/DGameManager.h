// The manager of a coin run: counts the coins tagged "Coin" as the car picks
// them up and the time down, and ends the run once, cleared (every coin) or
// over (time out), with the level-cleared or game-over screen. During the run
// the in-play display shows what is left of the time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "screens/MenuIngame.h"
#include "services/Utility.h"

class DGameManager : public engine::Behaviour {
    ENGINE_CLASS(DGameManager)
public:
    // ---- registry ----
    static inline engine::Ref<DGameManager> instance;   // the latest manager made; kept after its run ends

    // ---- editor values ----
    float time = 0;                                      // seconds of game time left; counts down

    // ---- the run ----
    bool playing = true;                                 // until the run ends, once
    int currentCoins = 0;                                // picked up so far
    int maxCoins = 0;                                    // coins in the level at start-up
    std::vector<engine::ObjectRef> coins;                // the coins at start-up
    std::shared_ptr<engine::AudioClip> coinPickupSound;  // "CoinPickUp"; none: silent pick-ups
    engine::ObjectRef car;                               // the object tagged "car", or none
    engine::Ref<engine::AudioSource> m_audio;            // the manager's own audio source at start-up, or none
    engine::Ref<Utility> util;                           // the persistent keeper

    void AddCoin();
    void GameOver();
    void LevelCleared();
    // The time left as minutes and two-digit seconds, the fraction cut off: 75.9 s reads "1:15".
    std::string FormatedTime() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<DGameManager>& c);

private:
    void EndGame();
    void keepLevelRecord() const;
    void showWhatIsLeft();
    engine::Ref<MenuIngame> ingame_;                     // the in-play display this manager added
    int shownSeconds_ = -1;                              // what the display's line says
};
