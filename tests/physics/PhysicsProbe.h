// A test behaviour that writes down the physics calls its object receives.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace testsupport {

class PhysicsProbe : public engine::Behaviour {
    ENGINE_CLASS(PhysicsProbe)
public:
    // "enter Ball", "stay Ball", "hit Floor", in arrival order.
    std::vector<std::string> calls;
    // Runs inside OnTriggerEnter, to test what callbacks may do.
    std::function<void(engine::GameObject& other)> onTriggerEnter;

    void OnTriggerEnter(engine::GameObject& other) override {
        calls.push_back("enter " + other.name);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(engine::GameObject& other) override { calls.push_back("stay " + other.name); }
    void OnCollisionEnter(engine::GameObject& other) override { calls.push_back("hit " + other.name); }

    int count(const std::string& call) const;
    static void describe(engine::ClassBuilder<PhysicsProbe>&) {}
};

}  // namespace testsupport
