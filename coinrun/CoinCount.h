// The coins picked up out of the level's coins, "Coins 3/8", in the text label
// on the same object, from the run's manager; written only when it changes.
#pragma once
#include "engine/Component.h"

class CoinCount : public engine::Behaviour {
    ENGINE_CLASS(CoinCount)
public:
    void LateUpdate() override;
    static void describe(engine::ClassBuilder<CoinCount>&) {}

private:
    int shownCoins_ = -1, shownOf_ = -1;
};
