// Components -> Bullet, before every step and every ray cast: shapes rebuilt
// when their sizes or scale changed, bodies and static objects placed where
// behaviours moved their transforms, objects that left play taken out.
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

// Removal, destruction and an inactive object each take a component out of play, so callers need
// no separate handling for the three cases.
bool takesPart(const Component& c) {
    const GameObject& o = c.gameObject();
    return !c.isRemoved() && !o.isDestroyed() && o.activeInHierarchy();
}

// The cast picks the Component overload. Without it this overload would match its own argument
// again and recurse without end.
bool takesPart(const Collider& c) { return c.enabled() && takesPart(static_cast<const Component&>(c)); }

Rigidbody* liveBodyOf(const GameObject& o) {
    Rigidbody* r = o.getComponentOfClass<Rigidbody>();
    return r && takesPart(*r) ? r : nullptr;
}

// Bullet takes the filter group and mask when an object is added, so a changed filter means taking
// the object out and adding it again. The early return matters because removal also throws away
// the object's cached pairs and contacts.
void addOrRefilter(btDiscreteDynamicsWorld& world, btCollisionObject& o, WorldEntry& e, int group, int mask) {
    if (e.inWorld && e.group == group && e.mask == mask) return;
    if (e.inWorld) world.removeCollisionObject(&o);
    if (auto* rb = btRigidBody::upcast(&o)) world.addRigidBody(rb, group, mask);
    else world.addCollisionObject(&o, group, mask);
    // SteppedWorld::updateAabbs reuses the stored bounds of static objects, and the joined mark is
    // what earns a new one a fresh calculation.
    SteppedWorld::markJoined(o);
    e = {&world, group, mask, true};
}

// A null collider stands for a body without parts and gets the defaults. The averaging callbacks
// then mix these with the other side: bounciness 0.8 against 0 gives 0.4.
void applyMaterial(btCollisionObject& o, const Collider* c) {
    o.setFriction(c ? c->friction : 0.5f);
    o.setRestitution(c ? c->bounciness : 0.0f);
    o.setRollingFriction(c ? c->rollingFriction : 0.0f);
}

// The radius of the largest sphere inside a convex shape about its origin.
float innerRadiusOf(const btCollisionShape& s) {
    // A box yields its smallest half extent, so half extents 0.5, 0.1 and 0.3 give 0.1. Other
    // shapes yield 0, which turns off both the continuous collision settings and the trigger path
    // sweep.
    switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: return float(static_cast<const btSphereShape&>(s).getRadius());
    case CAPSULE_SHAPE_PROXYTYPE: return float(static_cast<const btCapsuleShape&>(s).getRadius());
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
        return float(std::min({h.x(), h.y(), h.z()}));
    }
    default: return 0;
    }
}

}  // namespace

Collider::Shape::~Shape() { removeFromWorld(); }

// The world holds a raw pointer to the object, so this has to run before the object is freed, as
// the destructor ensures. A second call does nothing.
void Collider::Shape::removeFromWorld() {
    if (entry.inWorld && object) entry.world->removeCollisionObject(object.get());
    entry.inWorld = false;
}

Rigidbody::Body::~Body() { removeFromWorld(); }

void Rigidbody::Body::removeFromWorld() {
    if (entry.inWorld && rb) entry.world->removeRigidBody(rb.get());
    entry.inWorld = false;
}

// Compounds, empty bodies and shapes without an inner radius give null, and findTriggerOverlaps
// then relies on its end-of-step overlap test alone.
const btConvexShape* Rigidbody::Body::sweepShape() const {
    if (!rb || innerRadius <= 0) return nullptr;
    const btCollisionShape* s = rb->getCollisionShape();
    return s && s->isConvex() ? static_cast<const btConvexShape*>(s) : nullptr;
}

// ---- registration -------------------------------------------------------------------
void PhysicsWorld::Impl::attach(Rigidbody& r) {
    r.body_->world = this;
    bodies.push_back(&r);
}

void PhysicsWorld::Impl::detach(Rigidbody& r) {
    r.body_->removeFromWorld();
    r.body_->world = nullptr;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &r), bodies.end());
}

void PhysicsWorld::Impl::attach(Collider& c) {
    c.shape_->world = this;
    colliders.push_back(&c);
}

void PhysicsWorld::Impl::detach(Collider& c) {
    Collider::Shape& s = *c.shape_;
    // Sleeping bodies are not moved by the step, so one resting on this collider would hang in the
    // air after it has gone.
    if (s.role == ColliderRole::Static) wakeAllBodies();
    s.removeFromWorld();
    // Bodies keep raw pointers to collider shapes in their parts, so they must let go before the
    // owner can free this one.
    releaseShape(s.shape.get());
    s.world = nullptr;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
}

// Puts each body that uses the shape back on its own empty shape. Clearing the parts makes
// syncBody see a difference as soon as gatherParts finds a usable collider again, and so rebuild.
// A body with parts already has its rb, since parts are filled only after createRigidBody.
void PhysicsWorld::Impl::releaseShape(const btCollisionShape* shape) {
    if (!shape) return;
    for (Rigidbody* r : bodies) {
        Rigidbody::Body& b = *r->body_;
        const bool uses = std::any_of(b.parts.begin(), b.parts.end(), [&](const auto& p) { return p.shape == shape; });
        if (!uses) continue;
        b.removeFromWorld();
        b.rb->setCollisionShape(&b.empty);
        b.compound.reset();
        b.parts.clear();
        b.innerRadius = 0;
    }
}

// No record is kept of which body rests on which collider, so all dynamic ones are woken.
void PhysicsWorld::Impl::wakeAllBodies() {
    for (Rigidbody* r : bodies)
        if (r->body_->isDynamic()) r->body_->rb->activate(true);
}

void PhysicsWorld::Impl::sync(Vec3 gravity, float frameShare) {
    // Reading colliders and bodies moves no transform, so each is checked once.
    const PlacementsHeld held;
    world.setGravity(toBt(gravity));
    // Colliders go first: syncCollider settles the role and shape that gatherParts reads for the
    // bodies.
    for (Collider* c : colliders) syncCollider(*c);
    for (Rigidbody* r : bodies) syncBody(*r, gravity, frameShare);
}

// ---- colliders ------------------------------------------------------------------------
void PhysicsWorld::Impl::syncCollider(Collider& c) {
    Collider::Shape& s = *c.shape_;
    if (!takesPart(c)) {
        if (s.role == ColliderRole::Static) wakeAllBodies();
        s.removeFromWorld();
        // With no role, gatherParts drops the collider from its body in the same sync. The shape
        // is kept, so coming back with the same key needs no rebuild.
        s.role = ColliderRole::None;
        return;
    }
    const GameObject& o = c.gameObject();
    const ShapeKey key = shapeKeyOf(c, o.transform().lossyScale());
    if (c.dirty_ || !(key == s.key)) rebuildShape(s, key);
    c.dirty_ = false;

    Rigidbody* body = liveBodyOf(o);
    const bool isMesh = key.kind == ShapeKind::Mesh;
    if (isMesh && body && !body->isKinematic && !c.isTrigger && !s.loggedMeshOnBody) {
        log::warning("MeshCollider on \"" + o.name + "\": a triangle mesh cannot be part of a moving body; it follows the object as a static shape");
        s.loggedMeshOnBody = true;
    }
    // Trigger wins over everything, so a trigger box on a body keeps an object of its own that
    // follows the transform. A mesh is never a body part, even on a kinematic body, and becomes
    // static instead.
    ColliderRole role = c.isTrigger ? ColliderRole::Trigger : (body && !isMesh) ? ColliderRole::BodyPart : ColliderRole::Static;
    if (!s.shape) role = ColliderRole::None;
    if (role == ColliderRole::Static || role == ColliderRole::Trigger) {
        placeColliderObject(c, s, role);
    } else {
        // The role still holds the value of the previous sync here, which tells whether a static
        // support is now disappearing.
        if (s.role == ColliderRole::Static) wakeAllBodies();
        s.removeFromWorld();
    }
    s.role = role;
}

// Users let go before anything is freed: first the world, then the bodies, then the collider's own
// object. The shape is reset before the triangles because a mesh shape refers to their data.
void PhysicsWorld::Impl::rebuildShape(Collider::Shape& s, const ShapeKey& key) {
    s.removeFromWorld();
    releaseShape(s.shape.get());
    if (s.object) s.object->setCollisionShape(nullptr);
    s.shape.reset();
    s.triangles.reset();
    s.key = key;
    s.shape = buildShape(*s.owner, key, s.triangles);
    s.placed = false;
    // The edge adjustment in smoothMeshEdges looks up this map on the shape and has nothing to
    // work with if it is not set.
    if (s.shape && s.triangles) static_cast<btBvhTriangleMeshShape*>(s.shape.get())->setTriangleInfoMap(&s.triangles->edgeInfo);
}

void PhysicsWorld::Impl::placeColliderObject(Collider& c, Collider::Shape& s, ColliderRole role) {
    // Made on first need, so a collider that has only ever been a body part has no object.
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&s);
        // ownerOf chooses its cast from this index, so the index and the user pointer must always
        // agree on the type.
        s.object->setUserIndex(kOwnerShape);
    }
    if (s.object->getCollisionShape() != s.shape.get()) {
        s.removeFromWorld();
        s.object->setCollisionShape(s.shape.get());
        s.placed = false;
    }
    // The flags are built afresh on each sync, so a trigger turned solid gets its contact response
    // back. Bullet calls the contact-added callback only for objects carrying the custom material
    // flag.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (role == ColliderRole::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.triangles) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // inner-edge smoothing
    s.object->setCollisionFlags(flags);
    applyMaterial(*s.object, &c);

    const Transform& t = c.gameObject().transform();
    // Scenery seldom moves: an unchanged placement version spares reading it.
    const std::uint64_t version = t.placementVersion();
    if (!s.placed || version != s.placedVersion) placeIfMoved(c, s, role, t.position(), t.rotation());
    s.placedVersion = version;
    if (role == ColliderRole::Trigger) addOrRefilter(world, *s.object, s.entry, kTrigger, kTriggerMask);
    else addOrRefilter(world, *s.object, s.entry, kStatic, kStaticMask);
}

void PhysicsWorld::Impl::placeIfMoved(Collider& c, Collider::Shape& s, ColliderRole role, Vec3 pos, Quat rot) {
    const Transform& t = c.gameObject().transform();
    const bool moved = !s.placed || pos != s.placedPosition || rot != s.placedRotation;
    if (moved) {
        // The centre is scaled, then turned with the object. With centre (0,1,0), scale 2 and a
        // quarter turn about z at (5,0,0), the offset (0,2,0) becomes (-2,0,0) and the shape sits
        // at (3,0,0).
        const btTransform where = toBt(pos, rot) * btTransform(btQuaternion::getIdentity(), toBt(c.center * t.lossyScale()));
        s.object->setWorldTransform(where);
        s.object->setInterpolationWorldTransform(where);
        // The step does not recompute the bounds of a static object already in the world, so a
        // move has to refresh them here.
        if (s.entry.inWorld) world.updateSingleAabb(s.object.get());
        // A body resting on a moved floor must notice.
        if (s.placed && role == ColliderRole::Static) wakeAllBodies();
        // Set after the wake test, which needs the old value to tell a move from a first
        // placement.
        s.placed = true;
        s.placedPosition = pos;
        s.placedRotation = rot;
    }
}

// ---- bodies ---------------------------------------------------------------------------
void PhysicsWorld::Impl::syncBody(Rigidbody& r, Vec3 gravity, float frameShare) {
    Rigidbody::Body& b = *r.body_;
    if (!takesPart(r)) {
        // The Bullet body itself is kept, so its velocity is still there when the component takes
        // part again.
        b.removeFromWorld();
        return;
    }
    if (!b.rb) createRigidBody(r);
    // The order below matters: the shape decides inertia, inner radius and offset, the settings
    // and the placement use them, and the body joins the world last, already in its place.
    gatherParts(r);
    if (b.nextParts != b.parts) rebuildBodyShape(b);
    applyBodySettings(r, gravity);
    // A body that is new or has a new shape is put straight at its transform; only later moves are
    // spread over steps.
    if (r.isKinematic && b.placed) moveKinematic(r, frameShare);
    else placeBody(r);
    if (r.isKinematic) addOrRefilter(world, *b.rb, b.entry, kKinematic, kKinematicMask);
    else addOrRefilter(world, *b.rb, b.entry, kDynamic, kDynamicMask);
}

void PhysicsWorld::Impl::createRigidBody(Rigidbody& r) {
    Rigidbody::Body& b = *r.body_;
    // There is no motion state, since writeBack copies poses to the transforms itself.
    btRigidBody::btRigidBodyConstructionInfo info(r.effectiveMass(), nullptr, &b.empty);
    // Drag is ours (see beginStep): Bullet's damping is capped at 1 and has another law.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(kOwnerBody);
    // Without this flag addRigidBody and the world's setGravity would overwrite the gravity chosen
    // for each body, and useGravity would have no effect.
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setLinearVelocity(toBt(r.pendingVelocity_));
    b.rb->setAngularVelocity(toBt(r.pendingAngularVelocity_));
    r.pendingVelocity_ = Vec3(0);
    r.pendingAngularVelocity_ = Vec3(0);
    // No wanted mass is negative, so applyBodySettings is certain to set mass and inertia.
    b.appliedMass = -1;
}

// Only colliders on the body's own object are looked at, not those on children. The roles must
// already be current from syncCollider.
void PhysicsWorld::Impl::gatherParts(Rigidbody& r) {
    Rigidbody::Body& b = *r.body_;
    b.nextParts.clear();
    const GameObject& o = r.gameObject();
    const Vec3 scale = o.transform().lossyScale();
    for (const auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->shape_ && c->shape_->role == ColliderRole::BodyPart && c->shape_->shape)
            b.nextParts.push_back({c, c->shape_->shape.get(), c->center * scale});
    }
}

void PhysicsWorld::Impl::rebuildBodyShape(Rigidbody::Body& b) {
    // Contact algorithms cached for the old shape go with the removal. The body is then moved to
    // its empty shape before the compound is freed, so it never points at a dead one.
    b.removeFromWorld();
    b.rb->setCollisionShape(&b.empty);
    b.compound.reset();
    b.parts.swap(b.nextParts);
    b.bodyOffset = Vec3(0);
    b.innerRadius = 0;
    if (b.parts.size() == 1) {
        // One shape: the body's origin sits at the collider's centre, so the
        // shape stays convex and Bullet's swept tests apply.
        b.rb->setCollisionShape(b.parts[0].shape);
        // With offset (0,0.5,0) and an unrotated object at height 2 the body sits at 2.5, and
        // writeBack subtracts the offset to return 2.
        b.bodyOffset = b.parts[0].offset;
        b.innerRadius = innerRadiusOf(*b.parts[0].shape);
    } else if (b.parts.size() > 1) {
        // Several parts keep the body's origin at the object's origin, with a zero offset and no
        // inner radius, so no swept tests apply.
        b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
        for (const auto& p : b.parts) b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(p.offset)), p.shape);
        b.rb->setCollisionShape(b.compound.get());
    }
    b.appliedMass = -1;
    // The offset may have changed, so the old Bullet pose no longer matches the transform.
    b.placed = false;
}

void PhysicsWorld::Impl::applyBodySettings(Rigidbody& r, Vec3 gravity) {
    Rigidbody::Body& b = *r.body_;
    btRigidBody& rb = *b.rb;
    const bool kinematic = r.isKinematic;
    const int flags = rb.getCollisionFlags();
    const int wanted = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT) : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (wanted != flags) {
        rb.setCollisionFlags(wanted);
        // A kinematic body must stay awake, because Bullet derives no velocity for a sleeping one.
        // Forcing is needed for the way back too: the plain setter refuses to leave
        // DISABLE_DEACTIVATION.
        if (kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
        else rb.forceActivationState(ACTIVE_TAG);
        b.appliedMass = -1;
    }
    // Written as a negated comparison so that a NaN mass is caught as well.
    if (!(r.mass > kMinimumMass) && !b.loggedBadMass) {
        log::warning("Rigidbody on \"" + r.gameObject().name + "\": mass must be above zero; using " + std::to_string(kMinimumMass) + " kg");
        b.loggedBadMass = true;
    }
    const float mass = kinematic ? 0.0f : r.effectiveMass();
    if (mass != b.appliedMass) {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = rb.getCollisionShape();
        // Bullet's empty shape has no inertia to calculate. Zero inertia leaves the body unable to
        // turn.
        if (mass > 0 && shape != &b.empty) shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.updateInertiaTensor();
        b.appliedMass = mass;
    }
    // Bullet stores gravity as a force using the current mass, so this comes after setMassProps.
    rb.setGravity(r.useGravity && !kinematic ? toBt(gravity) : btVector3(0, 0, 0));
    // A body has one material, so the first part speaks for all of them.
    const Collider* material = b.parts.empty() ? nullptr : b.parts[0].collider;
    applyMaterial(rb, material);
    const bool swept = r.continuousCollision && !kinematic && b.innerRadius > 0;
    // A motion threshold of 0 switches Bullet's continuous test off.
    rb.setCcdMotionThreshold(swept ? b.innerRadius * kCcdMotionShare : 0);
    rb.setCcdSweptSphereRadius(swept ? b.innerRadius * kSweptSphereShare : 0);
    // sleepThreshold is a squared speed; the turning threshold is the same
    // speed at the surface of the body.
    const float linear = std::sqrt(std::max(0.0f, r.sleepThreshold));
    // A sleepThreshold of 0.01 gives 0.1 m/s. With inner radius 0.5 the turning limit is 0.2
    // rad/s; below 0.05 the floor applies, so it never exceeds 2 rad/s here and a zero radius
    // cannot divide.
    rb.setSleepingThresholds(linear, linear / std::max(b.innerRadius, 0.05f));
}

void PhysicsWorld::Impl::placeBody(Rigidbody& r) {
    Rigidbody::Body& b = *r.body_;
    btRigidBody& rb = *b.rb;
    const Transform& t = r.gameObject().transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    // An exact comparison works because writeBack stores what the transform returns after being
    // set, rounding included. Only a move made elsewhere gets past this line.
    if (b.placed && pos == b.syncedPosition && rot == b.syncedRotation) return;
    const btTransform where = toBt(pos, rot) * btTransform(btQuaternion::getIdentity(), toBt(b.bodyOffset));
    rb.setWorldTransform(where);
    // Bringing the interpolation pose along keeps a jump from being read as motion, which would
    // give a kinematic body a huge velocity.
    rb.setInterpolationWorldTransform(where);
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
    rb.setHitFraction(1);
    if (!r.isKinematic) rb.activate(true);
    if (b.entry.inWorld) world.updateSingleAabb(&rb);
    b.placed = true;
    // moveKinematic starts its next blend from the reached pose, so both records begin equal.
    b.syncedPosition = b.reachedPosition = pos;
    b.syncedRotation = b.reachedRotation = rot;
}

// Bullet takes a kinematic body's velocity from its move over the step (its
// previous pose is the interpolation transform it saved), so a body moved a
// share of its way per step pushes and carries the ball at its real speed; a
// whole frame's move in one step would be too fast and could jump past a ball.
void PhysicsWorld::Impl::moveKinematic(Rigidbody& r, float frameShare) {
    Rigidbody::Body& b = *r.body_;
    const Transform& t = r.gameObject().transform();
    b.syncedPosition = t.position();
    b.syncedRotation = t.rotation();
    // Queries find the body where the last step left it, as the ball did.
    if (frameShare == kQuery) return;
    // Already there: the pose stays as it is, and Bullet works out zero velocity.
    if (b.reachedPosition == b.syncedPosition && b.reachedRotation == b.syncedRotation) return;
    // The share is of the way still left. Shares of 1/3, 1/2 and 1 on a move from 0 to 3 m stop at
    // 1, 2 and 3. The last one copies the target, so rounding cannot keep the equality test above
    // from succeeding.
    const bool arrives = frameShare >= 1;
    b.reachedPosition = arrives ? b.syncedPosition : glm::mix(b.reachedPosition, b.syncedPosition, frameShare);
    b.reachedRotation = arrives ? b.syncedRotation : glm::slerp(b.reachedRotation, b.syncedRotation, frameShare);
    b.rb->setWorldTransform(toBt(b.reachedPosition, b.reachedRotation) * btTransform(btQuaternion::getIdentity(), toBt(b.bodyOffset)));
    // Zero mass makes Bullet flag the body static, so the step would reuse its old bounds.
    if (b.entry.inWorld) world.updateSingleAabb(b.rb.get());
}

}  // namespace engine
