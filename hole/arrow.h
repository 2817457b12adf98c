// The aim arrow: shown only while a shot may be taken (the ball lies still,
// shots are left and the hole has not ended).
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class arrow : public engine::Behaviour {
    ENGINE_CLASS(arrow)
public:
    engine::Material matArrow;
    engine::Material matInvisible;

    void Start() override;
    void Update() override;

    static bool shotPossible();
    static void describe(engine::ClassBuilder<arrow>& c);

private:
    engine::Ref<engine::MeshRenderer> m_renderer;
};
