// Loops an object's default animation clip from its creation.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class wrapmode : public engine::Behaviour {
    ENGINE_CLASS(wrapmode)
public:
    void Awake() override;

private:
    engine::Ref<engine::Animation> m_animation;
};
