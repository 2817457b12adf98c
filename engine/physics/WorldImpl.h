// Private to engine/physics: the Bullet world behind PhysicsWorld.
//
// Sections: WorldSync.cpp (components -> Bullet before each step),
// WorldStep.cpp (the step, write-back, triggers and contacts),
// WorldQueries.cpp (ray and sphere casts).
#pragma once
#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/Physics.h"

namespace engine {

// Bullet's step works out afresh the bounds of every object that is awake,
// and a scenery object (no body) never sleeps. This one works out a scenery
// object's bounds only on the first step after it joined the world; it is
// moved only by placeIfMoved, which refreshes them. The broadphase is still
// handed the bounds every step, as before, so that its tree and the order in
// which it finds pairs, and with it every result, stay as they were.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    // Marks a scenery object just added, whose bounds want the contact margin.
    static void markJoined(btCollisionObject& o) { o.setUserIndex2(kJoined); }

private:
    static constexpr int kJoined = 1;
};

struct PhysicsWorld::Impl {
    // A body's swept tests start once it moves more than this share of its
    // inner radius in one step; the swept sphere is this share of it.
    static constexpr float kCcdMotionShare = 0.5f;
    static constexpr float kSweptSphereShare = 0.9f;
    // A new pair of solids counts as touching within this gap (metres); once
    // touching it stays so while Bullet keeps the pair (their bounds overlap).
    static constexpr float kTouchGap = 0.005f;
    static constexpr float kMinimumMass = 1e-4f;

    Impl();
    ~Impl();

    // Bullet's pools start at 4096 contact manifolds and pair algorithms
    // (4.4 MB); a hole has a ball touching a few pieces and some moving
    // obstacles, far below 256 pairs. Past that, Bullet takes more from
    // the heap as it goes.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

    // In the order the components were attached, so every pass is deterministic.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;

    void attach(Rigidbody& r);
    void detach(Rigidbody& r);
    void attach(Collider& c);
    void detach(Collider& c);

    // Brings Bullet up to date with the components and transforms; kinematic
    // bodies move `frameShare` of the rest of their way, or stay put for a
    // query (kQuery).
    static constexpr float kQuery = -1;
    void sync(Vec3 gravity, float frameShare = kQuery);
    void step(float dt, Vec3 gravity, float frameShare);
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, const GameObject* ignored, Vec3 gravity);
    std::optional<RaycastHit> sphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance, int layerMask,
                                         const GameObject* ignored, Vec3 gravity);
    void clear();

private:
    // WorldSync.cpp
    void syncCollider(Collider& c);
    void rebuildShape(Collider::Shape& s, const bullet::ShapeKey& key);
    void placeColliderObject(Collider& c, Collider::Shape& s, ColliderRole role);
    void placeIfMoved(Collider& c, Collider::Shape& s, ColliderRole role, Vec3 pos, Quat rot);
    void syncBody(Rigidbody& r, Vec3 gravity, float frameShare);
    void createRigidBody(Rigidbody& r);
    void gatherParts(Rigidbody& r);
    void rebuildBodyShape(Rigidbody::Body& b);
    void applyBodySettings(Rigidbody& r, Vec3 gravity);
    void placeBody(Rigidbody& r);
    void moveKinematic(Rigidbody& r, float frameShare);
    // Takes a shape out of every body that uses it, before the shape goes.
    void releaseShape(const btCollisionShape* shape);
    void wakeAllBodies();

    // WorldStep.cpp
    void beginStep(float dt);
    void writeBack();
    void findTriggerOverlaps();
    void findTouches();
    void queueCalls();

    PairTracker triggers_, touches_;
    std::vector<PendingCall> calls_;
    std::vector<const btCollisionObject*> hits_;
    std::vector<std::uint32_t> serials_;
};

// The component a Bullet object stands for, and its game object.
struct BulletOwner {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
    GameObject* object() const;
    std::uint32_t serial() const;
    bool isDynamicBody() const;
};
BulletOwner ownerOf(const btCollisionObject* o);

}  // namespace engine
