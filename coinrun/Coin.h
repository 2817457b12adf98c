// A coin of a coin run: spins where it stands and, the first time the car
// drives into its trigger volume, tells the run's manager and goes.
#pragma once
#include "engine/Component.h"

class Coin : public engine::Behaviour {
    ENGINE_CLASS(Coin)
public:
    float spinSpeed = 180;         // degrees per second about its own vertical
    bool pickedUp = false;         // counted already: a second touch in the same step counts nothing

    void Update() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    static void describe(engine::ClassBuilder<Coin>& c);
};
