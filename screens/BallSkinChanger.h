// Puts the skin chosen in the store on the hole's ball: the stored copy's
// mesh and material, twice the size, with the matching collision sphere.
// The hole manager asks for it before the ball's first frame ("SetBallSkin").
#pragma once
#include "engine/Component.h"

class BallSkinChanger : public engine::Behaviour {
    ENGINE_CLASS(BallSkinChanger)
public:
    static constexpr float kSkinnedScale = 2;
    static constexpr float kSkinnedRadius = 0.045f;   // before the ball's scale

    void SetBallSkin();
    static void describe(engine::ClassBuilder<BallSkinChanger>& c);
};
