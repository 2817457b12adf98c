// A test-only behaviour whose GUI step runs whatever the test gives it.
#pragma once
#include <functional>

#include "engine/Component.h"

namespace rendertest {

class GuiPainter : public engine::Behaviour {
    ENGINE_CLASS(GuiPainter)
public:
    static inline std::function<void()> paint;
    void OnGUI() override {
        if (paint) paint();
    }
    static void describe(engine::ClassBuilder<GuiPainter>&) {}
};

}  // namespace rendertest
