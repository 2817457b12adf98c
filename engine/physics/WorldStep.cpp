// One fixed step: drag and pushes, Bullet's step (its swept tests keep a
// small fast ball out of thin walls), bodies -> transforms, then trigger
// overlaps and first contacts, reported to behaviours once the world is still.
//
// Surface values combine as the average of the two colliders (friction,
// bounciness and rolling friction alike), so a bouncy ball still bounces off
// a dead wall.
#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/Object.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar averageRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRollingFriction() + b->getRollingFriction()) * btScalar(0.5);
}

// Contacts on the inner edges of a triangle mesh take the face normal, so a
// ball rolls across the seams of a course instead of hopping.
bool smoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                     const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

// Every trigger the body overlaps at the end of the step.
struct TriggerOverlaps : btCollisionWorld::ContactResultCallback {
    TriggerOverlaps(const btCollisionObject* me, std::vector<const btCollisionObject*>& hits) : me_(me), hits_(hits) {
        m_collisionFilterGroup = kTriggerQuery;
        m_collisionFilterMask = kTrigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == me_ ? w1->getCollisionObject() : w0->getCollisionObject();
        hits_.push_back(other);
        return 0;
    }
    const btCollisionObject* me_;
    std::vector<const btCollisionObject*>& hits_;
};

// Every trigger the body passed through during the step.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    explicit TriggerSweep(std::vector<const btCollisionObject*>& hits) : hits_(hits) {
        m_collisionFilterGroup = kTriggerQuery;
        m_collisionFilterMask = kTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits_.push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;  // keep going: all of them, not the nearest
    }
    std::vector<const btCollisionObject*>& hits_;
};

// Bullet runs the narrow phase on every pair its broadphase keeps, and keeps a
// pair until the fattened bounds part: a ball in play has a score of pieces
// around it, most of them well clear, each paying a full GJK search a step to
// add no point. Such a pair is left out: both shapes convex, its algorithm and
// manifold made in an earlier step (so they are made when Bullet would), no
// contact point held, and the gap between the bounds wider than the distance
// at which the manifold would take a point. The search would have changed
// nothing; every other pair goes through Bullet's own callback.
constexpr btScalar kClearGapSafety = 0.01f;   // metres beyond Bullet's contact distance

btScalar boundsGap(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 aMin, aMax, bMin, bMax;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), aMin, aMax);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), bMin, bMax);
    btScalar gap = -BT_LARGE_FLOAT;
    for (int axis = 0; axis < 3; ++axis) gap = std::max({gap, bMin[axis] - aMax[axis], aMin[axis] - bMax[axis]});
    return gap;
}

bool clearOfEachOther(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) return false;
    // Kept from call to call: a fresh array would take from the heap for
    // every pair, every step.
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
    return boundsGap(*a, *b) > manifolds[0]->getContactBreakingThreshold() + kClearGapSafety;
}

void skipPairsClearOfEachOther(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (clearOfEachOther(pair)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool sweepDistanceExceeded(const btTransform& from, const btTransform& to, float threshold) {
    return (to.getOrigin() - from.getOrigin()).length2() > btScalar(threshold) * btScalar(threshold);
}

}  // namespace

// ---- owners ---------------------------------------------------------------------------
BulletOwner ownerOf(const btCollisionObject* o) {
    BulletOwner out;
    if (!o) return out;
    if (o->getUserIndex() == kOwnerBody) out.body = static_cast<Rigidbody::Body*>(o->getUserPointer())->owner;
    else if (o->getUserIndex() == kOwnerShape) out.collider = static_cast<Collider::Shape*>(o->getUserPointer())->owner;
    return out;
}
GameObject* BulletOwner::object() const {
    if (body) return &body->gameObject();
    return collider ? &collider->gameObject() : nullptr;
}
std::uint32_t BulletOwner::serial() const { return body ? body->serial() : collider ? collider->serial() : 0; }
bool BulletOwner::isDynamicBody() const { return body && !body->isKinematic; }

// ---- world --------------------------------------------------------------------------
void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!o->isActive()) continue;
        if (!o->isStaticObject() || o->getUserIndex2() == kJoined) {
            updateSingleAabb(o);
            o->setUserIndex2(0);
            continue;
        }
        btBroadphaseProxy* p = o->getBroadphaseHandle();
        m_broadphasePairCache->setAabb(p, p->m_aabbMin, p->m_aabbMax, m_dispatcher1);
    }
}

PhysicsWorld::Impl::Impl() {
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
    gCalculateCombinedRollingFrictionCallback = averageRollingFriction;
    gContactAddedCallback = smoothMeshEdges;
    dispatcher.setNearCallback(skipPairsClearOfEachOther);
    calls_.reserve(32);
    hits_.reserve(16);
    serials_.reserve(16);
}

PhysicsWorld::Impl::~Impl() {
    for (Rigidbody* r : bodies) {
        r->body_->removeFromWorld();
        r->body_->world = nullptr;
    }
    for (Collider* c : colliders) {
        c->shape_->removeFromWorld();
        c->shape_->world = nullptr;
    }
}

void PhysicsWorld::Impl::clear() {
    triggers_.clear();
    touches_.clear();
    calls_.clear();
    // An empty world forgets its history too (the broadphase's tree and proxy
    // ids, the solver's seed), so a scene plays the same whichever scenes
    // came before it: a replay of a hole reached through others stays true.
    if (bodies.empty() && colliders.empty()) {
        broadphase.resetPool(&dispatcher);
        solver.reset();
    }
}

void PhysicsWorld::Impl::step(float dt, Vec3 gravity, float frameShare) {
    if (!(dt > 0)) return;
    sync(gravity, std::clamp(frameShare, 0.0f, 1.0f));
    beginStep(dt);
    world.stepSimulation(btScalar(dt), 0);
    writeBack();
    findTriggerOverlaps();
    findTouches();
    queueCalls();
    deliverCalls(calls_, serials_);
}

void PhysicsWorld::Impl::beginStep(float dt) {
    for (Rigidbody* r : bodies) {
        Rigidbody::Body& b = *r->body_;
        if (!b.entry.inWorld) continue;
        b.stepStart = b.rb->getWorldTransform();
        if (!b.isDynamic()) continue;
        const btVector3 push = b.force + b.acceleration * btScalar(r->effectiveMass());
        if (!push.fuzzyZero()) b.rb->applyCentralForce(push);
        b.force.setZero();
        b.acceleration.setZero();
        // Drag as v / (1 + drag dt): stable for any drag, about exp(-drag t).
        if (b.rb->isActive()) {
            b.rb->setLinearVelocity(b.rb->getLinearVelocity() / btScalar(1 + std::max(0.0f, r->drag) * dt));
            b.rb->setAngularVelocity(b.rb->getAngularVelocity() / btScalar(1 + std::max(0.0f, r->angularDrag) * dt));
        }
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (Rigidbody* r : bodies) {
        Rigidbody::Body& b = *r->body_;
        if (!b.entry.inWorld) continue;
        world.updateSingleAabb(b.rb.get());  // fresh bounds for the queries below and for ray casts
        if (!b.isDynamic() || !b.rb->isActive()) continue;
        const btTransform& where = b.rb->getWorldTransform();
        const Quat rot = toQuat(where.getRotation());
        Transform& t = r->gameObject().transform();
        t.setPosition(toVec(where.getOrigin()) - rot * b.bodyOffset);
        t.setRotation(rot);
        b.syncedPosition = t.position();
        b.syncedRotation = t.rotation();
    }
}

void PhysicsWorld::Impl::findTriggerOverlaps() {
    for (Rigidbody* r : bodies) {
        Rigidbody::Body& b = *r->body_;
        if (!b.entry.inWorld) continue;
        hits_.clear();
        TriggerOverlaps overlaps(b.rb.get(), hits_);
        world.contactTest(b.rb.get(), overlaps);
        // A fast ball may cross a thin trigger within one step: sweep its path too.
        const btTransform& to = b.rb->getWorldTransform();
        if (const btConvexShape* shape = b.sweepShape(); shape && sweepDistanceExceeded(b.stepStart, to, 1e-4f)) {
            TriggerSweep sweep(hits_);
            world.convexSweepTest(shape, b.stepStart, btTransform(b.stepStart.getBasis(), to.getOrigin()), sweep);
        }
        GameObject& self = r->gameObject();
        for (const btCollisionObject* hit : hits_) {
            const BulletOwner trigger = ownerOf(hit);
            if (!trigger.collider || &trigger.collider->gameObject() == &self) continue;
            triggers_.add(pairKey(trigger.serial(), r->serial()), trigger.collider->gameObject().ref(), self.ref());
        }
    }
}

void PhysicsWorld::Impl::findTouches() {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        BulletOwner a = ownerOf(m->getBody0()), b = ownerOf(m->getBody1());
        if (!a.object() || !b.object() || (!a.isDynamicBody() && !b.isDynamicBody())) continue;
        if (a.serial() > b.serial()) std::swap(a, b);
        const std::uint64_t key = pairKey(a.serial(), b.serial());
        // Bullet drops the contact points of a small ball that hops a few
        // millimetres over a seam; the pair counts as touching until their
        // bounds part, so such a hop is not a new first contact.
        bool touching = touches_.touchedBefore(key);
        for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= kTouchGap;
        if (touching) touches_.add(key, a.object()->ref(), b.object()->ref());
    }
}

void PhysicsWorld::Impl::queueCalls() {
    calls_.clear();
    triggers_.finish([this](const PairRecord& r, bool before) {
        const ContactCall kind = before ? ContactCall::TriggerStay : ContactCall::TriggerEnter;
        calls_.push_back({kind, r.first, r.second});
        calls_.push_back({kind, r.second, r.first});
    });
    touches_.finish([this](const PairRecord& r, bool before) {
        if (before) return;
        calls_.push_back({ContactCall::CollisionEnter, r.first, r.second});
        calls_.push_back({ContactCall::CollisionEnter, r.second, r.first});
    });
}

}  // namespace engine
