// Placeholder until the Bullet world lands: declares the components so scenes
// load; nothing moves.
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_REGISTER(Rigidbody)
ENGINE_REGISTER(SphereCollider)
ENGINE_REGISTER(BoxCollider)
ENGINE_REGISTER(CapsuleCollider)
ENGINE_REGISTER(MeshCollider)

struct Rigidbody::Body {};
struct Collider::Shape {};
struct PhysicsWorld::Impl {};

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass, "kg").field("drag", &Rigidbody::drag).field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic)
        .field("continuousCollision", &Rigidbody::continuousCollision).field("sleepThreshold", &Rigidbody::sleepThreshold);
}
void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    describeCommon(c);
    c.field("radius", &SphereCollider::radius, "metres");
}
void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    describeCommon(c);
    c.field("size", &BoxCollider::size, "metres");
}
void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    describeCommon(c);
    c.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}
void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describeCommon(c);
    c.field("mesh", &MeshCollider::mesh);
}

Vec3 Rigidbody::velocity() const { return pendingVelocity_; }
void Rigidbody::setVelocity(Vec3 v) { pendingVelocity_ = v; }
Vec3 Rigidbody::angularVelocity() const { return {}; }
void Rigidbody::setAngularVelocity(Vec3) {}
void Rigidbody::addForce(Vec3, ForceMode) {}
void Rigidbody::onAttached() {}
void Rigidbody::onDetaching() {}
void Rigidbody::onActiveChanged(bool) {}
void Collider::onAttached() {}
void Collider::onDetaching() {}
void Collider::onActiveChanged(bool) {}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::clear() {}
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3, Vec3, float, int) { return std::nullopt; }

}  // namespace engine
