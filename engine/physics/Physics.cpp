#include "engine/physics/Physics.h"

namespace engine {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::clear() {}
}  // namespace engine
