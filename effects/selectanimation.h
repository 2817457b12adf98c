// Plays the clip "idle" on a decorative object from its first frame.
#pragma once
#include "engine/Component.h"

class selectanimation : public engine::Behaviour {
    ENGINE_CLASS(selectanimation)
public:
    void Start() override;
};
