// The physics components and the public face of the world. The Bullet side
// lives in WorldImpl.h and the World*.cpp files.
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

ENGINE_REGISTER(Rigidbody)
ENGINE_REGISTER(SphereCollider)
ENGINE_REGISTER(BoxCollider)
ENGINE_REGISTER(CapsuleCollider)
ENGINE_REGISTER(MeshCollider)

using bullet::toBt;
using bullet::toVec;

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

namespace {
// The world of the engine the component's object lives in.
PhysicsWorld::Impl& worldOf(const Component& c) { return c.engine().physics.impl(); }
}  // namespace

// ---- Rigidbody --------------------------------------------------------------------
float Rigidbody::effectiveMass() const { return mass > PhysicsWorld::Impl::kMinimumMass ? mass : PhysicsWorld::Impl::kMinimumMass; }

// Until the Bullet body exists this reads back the last value set, so callers see their own writes
// at once.
Vec3 Rigidbody::velocity() const {
    return body_ && body_->rb ? toVec(body_->rb->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!body_ || !body_->rb) {
        pendingVelocity_ = v;
        return;
    }
    body_->rb->setLinearVelocity(toBt(v));
    // Bullet does not integrate a sleeping body, so a new velocity would have no effect without
    // waking it.
    if (!isKinematic) body_->rb->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ && body_->rb ? toVec(body_->rb->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!body_ || !body_->rb) {
        pendingAngularVelocity_ = w;
        return;
    }
    body_->rb->setAngularVelocity(toBt(w));
    if (!isKinematic) body_->rb->activate(true);
}

// Continuous modes add up in Body, so several calls combine; instant ones go through setVelocity
// and show in velocity() straight away. Before attachment there is no Body and the push is
// dropped, unlike a velocity, which is kept as pending.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (isKinematic || !body_) return;  // only the transform moves a kinematic body
    switch (mode) {
    case ForceMode::Force: body_->force += toBt(f); break;
    case ForceMode::Acceleration: body_->acceleration += toBt(f); break;
    // With mass 2 an impulse of 6 adds 3 m/s. effectiveMass is at least kMinimumMass (1e-4), so a
    // mass of zero does not divide by zero.
    case ForceMode::Impulse: setVelocity(velocity() + f / effectiveMass()); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + f); break;
    }
    // Needed for Force and Acceleration, which have not gone through setVelocity and its wake-up.
    if (body_->rb) body_->rb->activate(true);
}

// The Body and its owner link are in place before the world gets the component. Its rb is a
// separate matter, which is why the accessors test for both.
void Rigidbody::onAttached() {
    body_ = std::make_shared<Body>();
    body_->owner = this;
    worldOf(*this).attach(*this);
}

// Goes through the world recorded in the Body, and skips detaching when none is recorded. The
// reset comes last so that body() is still non-null while the world detaches the component.
void Rigidbody::onDetaching() {
    if (body_ && body_->world) body_->world->detach(*this);
    body_.reset();
}

// Activation is read at every step; nothing to do at once.
void Rigidbody::onActiveChanged(bool) {}

// ---- Collider ---------------------------------------------------------------------
void Collider::onAttached() {
    shape_ = std::make_shared<Shape>();
    shape_->owner = this;
    worldOf(*this).attach(*this);
}

void Collider::onDetaching() {
    if (shape_ && shape_->world) shape_->world->detach(*this);
    shape_.reset();
}

void Collider::onActiveChanged(bool) {}

// ---- PhysicsWorld -------------------------------------------------------------------
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as destroying the unique_ptr requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt, float frameShare) { impl_->step(dt, gravity, frameShare); }
void PhysicsWorld::clear() { impl_->clear(); }

// Takes gravity because the cast first syncs Bullet with the components, and that sync needs it.
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, const GameObject* ignored) {
    return impl_->raycast(origin, direction, maxDistance, layerMask, ignored, gravity);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance, int layerMask,
                                                   const GameObject* ignored) {
    return impl_->sphereCast(origin, direction, radius, maxDistance, layerMask, ignored, gravity);
}

}  // namespace engine
