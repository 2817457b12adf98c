// Feeds the scorecard keeper from a hole of the mode. It sits on the hole
// manager's object in place of the menu host and takes the manager's messages:
// every strike's count goes to the keeper's `noOfHits`, and the end of the
// hole sets the keeper's `isInHole`, whereupon the keeper's scorecard takes
// the cleared screen's place. Hole play counts as it always does.
//
// The mode's shot limit is the hole manager's `maxHits`: a hole whose shots
// run out ends there too (picked up, as on a real course) and the card
// records the limit.
#pragma once
#include "engine/Component.h"

class HoleCardFeed : public engine::Behaviour {
    ENGINE_CLASS(HoleCardFeed)
public:
    void SetShotsLeft(int shotsLeft);
    void AddMenuCleared();
    void AddMenuGameOver();
    // The keeper draws the mode's hole display and the ball keeps its own
    // look, so these messages of the hole manager ask nothing here.
    void AddMenuIngame() {}
    void RemoveMenuIngame() {}
    void SetBallSkin() {}

    static void describe(engine::ClassBuilder<HoleCardFeed>& c);
};
