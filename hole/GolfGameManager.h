// The rules of one hole: counts the shots against the level's limit, ends the
// hole as cleared when the ball lies in the cup or as over when the ball asks
// for it, and pays the credits. The hole state is class-wide so that the
// ball, the aim rig and the cup can read it without a reference.
#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

class GolfGameManager : public engine::Behaviour {
    ENGINE_CLASS(GolfGameManager)
public:
    int maxHits = 0;

    static inline int noOfHits = 0;
    static inline int shotsLeft = 0;
    static inline bool isInHole = false;
    static inline bool playing = false;
    static inline bool gameClear = false;
    static inline engine::Ref<GolfGameManager> instance;

    // The shots a hole may allow; a value outside them is logged and replaced.
    static constexpr int kFewestHits = 1, kMostHits = 99, kFallbackHits = 3;
    // Credits paid per level number for a cleared hole.
    static constexpr int kCreditsPerLevel = 100;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetupBall();
    void HitBall();
    void EndGame();
    void Cleared();
    void GameOver();

    static void describe(engine::ClassBuilder<GolfGameManager>& c);

private:
    void tell(std::string_view message);
    static void destroyIfPresent(std::string_view objectName);
};
