// The menu scene's camera: it stays behind and above its target, turning and
// rising towards the target's heading and height at fixed rates, and looks at
// it. The screens move it between the scene's fixed views by index.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class SmoothFollow : public engine::Behaviour {
    ENGINE_CLASS(SmoothFollow)
public:
    static constexpr float kInstantDamping = 500;   // reaches a factor of 1 in any frame of 2 ms or more

    engine::ObjectRef target;                  // what the camera follows
    float distance = 10;                       // metres behind the target, horizontally
    float height = 5;                          // metres above the target
    float heightDamping = 2;                   // per second
    float rotationDamping = 3;                 // per second
    std::vector<engine::ObjectRef> targets;    // the views: 0 the main menu, 1 the skin models

    void LateUpdate() override;

    // Follows view `index` at `newDistance` and `newHeight`; jumps there when nothing was followed yet.
    void SetTarget(int index, float newDistance, float newHeight);
    void SetTarget(engine::GameObject& newTarget);
    void SetTarget(engine::GameObject& newTarget, float newDistance, float newHeight);
    // Follows `newTarget` and lands on the finished view at once.
    void InstantLookAt(engine::GameObject& newTarget);

    // The follow camera of the scene's main camera (tagged "MainCamera"), or null.
    static SmoothFollow* onMainCamera();

    static void describe(engine::ClassBuilder<SmoothFollow>& c);

private:
    void followStep();
};
