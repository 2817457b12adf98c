// A holder of two editor values for the menu scene's author; the game reads
// neither of them.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class SelectedObject : public engine::Behaviour {
    ENGINE_CLASS(SelectedObject)
public:
    engine::ObjectRef getMatFrom;
    std::vector<engine::ObjectRef> setMatOn;
    static void describe(engine::ClassBuilder<SelectedObject>& c);
};
