// A test-only behaviour whose marker step runs whatever the test gives it,
// and records the colour the engine handed it.
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Gizmos.h"

namespace testsupport {

class GizmoPainter : public engine::Behaviour {
    ENGINE_CLASS(GizmoPainter)
public:
    std::function<void()> paint;
    engine::Color colourGiven{0, 0, 0, 0};
    int calls = 0;
    void OnDrawGizmos() override {
        ++calls;
        colourGiven = engine::gizmos().color;
        if (paint) paint();
    }
    static void describe(engine::ClassBuilder<GizmoPainter>&) {}
};

}  // namespace testsupport
