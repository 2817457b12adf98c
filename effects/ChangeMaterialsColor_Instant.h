// Gives chosen material slots of its object a fixed colour, written again
// every frame (so nothing else can change them for long).
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class ChangeMaterialsColor_Instant : public engine::Behaviour {
    ENGINE_CLASS(ChangeMaterialsColor_Instant)
public:
    bool ChangeElement0 = false, ChangeElement1 = false, ChangeElement2 = false, ChangeElement3 = false, ChangeElement4 = false;
    engine::Color EndColor1{0, 1, 0, 1}, EndColor2{0, 1, 0, 1}, EndColor3{0, 1, 0, 1}, EndColor4{0, 1, 0, 1}, EndColor5{0, 1, 0, 1};
    engine::Ref<engine::MeshRenderer> tree;

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<ChangeMaterialsColor_Instant>& c);
};
