// Swings chosen material slots of its object back and forth between their
// own colour (read at setup) and a target colour, one swing every
// TimeToChange seconds of game time.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class ChangeMaterialsColor_Pulse : public engine::Behaviour {
    ENGINE_CLASS(ChangeMaterialsColor_Pulse)
public:
    bool ChangeElement0 = false, ChangeElement1 = false, ChangeElement2 = false, ChangeElement3 = false, ChangeElement4 = false;
    // Each slot's own colour, read at setup; red until then.
    engine::Color colorStart1{1, 0, 0, 1}, colorStart2{1, 0, 0, 1}, colorStart3{1, 0, 0, 1}, colorStart4{1, 0, 0, 1}, colorStart5{1, 0, 0, 1};
    engine::Color EndColor1{0, 1, 0, 1}, EndColor2{0, 1, 0, 1}, EndColor3{0, 1, 0, 1}, EndColor4{0, 1, 0, 1}, EndColor5{0, 1, 0, 1};
    float TimeToChange = 2;   // seconds from the start colour to the target
    engine::Ref<engine::MeshRenderer> tree;

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<ChangeMaterialsColor_Pulse>& c);

private:
    engine::Color* startColor(int slot);
};
