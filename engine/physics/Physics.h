// Rigid-body physics of the scene, stepped at the fixed step.
#pragma once

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    void step(float dt);
    void clear();
};

PhysicsWorld& physics();

}  // namespace engine
