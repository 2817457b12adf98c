// Keeps the scorecard mode's music object alive across level loads.
#pragma once
#include "engine/Component.h"

class musicscript : public engine::Behaviour {
    ENGINE_CLASS(musicscript)
public:
    void Awake() override;
};
