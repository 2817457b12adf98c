// Labels an object with an icon in the editor markers.
#pragma once
#include <string>

#include "engine/Component.h"

class gizmoscript : public engine::Behaviour {
    ENGINE_CLASS(gizmoscript)
public:
    std::string gizmoname;

    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<gizmoscript>& c);
};
