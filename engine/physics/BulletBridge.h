// Private to engine/physics: conversions between our maths and Bullet's, the
// collision groups, and the Bullet side of bodies and collider shapes.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/ShapeFactory.h"

namespace engine::bullet {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// Who may touch whom. Triggers pair with nothing in the broadphase: they are
// found by our own queries after each step, which use the TriggerQuery group.
enum Group : int {
    kStatic = 1 << 0,
    kDynamic = 1 << 1,
    kKinematic = 1 << 2,
    kTrigger = 1 << 3,
    kTriggerQuery = 1 << 4,
    kRay = 1 << 5,
};
constexpr int kStaticMask = kDynamic | kRay;
constexpr int kDynamicMask = kStatic | kDynamic | kKinematic | kRay;
constexpr int kKinematicMask = kDynamic | kRay;
constexpr int kTriggerMask = kTriggerQuery;

// btCollisionObject user index: which of our structs the user pointer is.
enum OwnerKind : int { kOwnerNone = -1, kOwnerBody = 1, kOwnerShape = 2 };

// A collision object that we add to and remove from the world, remembering
// the filter it was added with so that a change of role re-adds it.
struct WorldEntry {
    btDiscreteDynamicsWorld* world = nullptr;
    int group = 0, mask = 0;
    bool inWorld = false;
};

}  // namespace engine::bullet

namespace engine {

// What a collider does this step.
enum class ColliderRole { None, BodyPart, Static, Trigger };

struct Collider::Shape {
    PhysicsWorld::Impl* world = nullptr;
    Collider* owner = nullptr;
    bullet::ShapeKey key;
    std::unique_ptr<bullet::TriangleData> triangles;   // outlives `shape`, which points into it
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;         // its own object when static or a trigger
    bullet::WorldEntry entry;
    ColliderRole role = ColliderRole::None;
    bool placed = false;
    Vec3 placedPosition{0};
    Quat placedRotation{1, 0, 0, 0};
    std::uint64_t placedVersion = 0;                 // the transform's placement version when placed
    bool loggedMeshOnBody = false;

    ~Shape();
    void removeFromWorld();
};

struct Rigidbody::Body {
    // One part of the body's shape: a collider's shape at its centre offset.
    struct Part {
        Collider* collider = nullptr;
        btCollisionShape* shape = nullptr;
        Vec3 offset{0};
        bool operator==(const Part&) const = default;
    };

    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;      // only with two or more parts
    btEmptyShape empty;                              // a body with no collider still falls
    std::vector<Part> parts, nextParts;
    Vec3 bodyOffset{0};                              // body origin in the object's frame (one part only)
    bullet::WorldEntry entry;
    float appliedMass = -1;
    bool placed = false;
    Vec3 syncedPosition{0};
    Quat syncedRotation{1, 0, 0, 0};
    // Where the last step put a kinematic body, on its way to its transform.
    Vec3 reachedPosition{0};
    Quat reachedRotation{1, 0, 0, 0};
    btTransform stepStart;
    bool loggedBadMass = false;
    float innerRadius = 0;                           // of the single convex part; 0: no swept tests
    // Pushes of kind Force (N) and Acceleration (m/s^2), applied over the next step.
    btVector3 force{0, 0, 0}, acceleration{0, 0, 0};

    ~Body();
    void removeFromWorld();
    bool isDynamic() const { return rb && !owner->isKinematic; }
    // The shape to sweep for swept tests: the single convex part, if any.
    const btConvexShape* sweepShape() const;
};

}  // namespace engine
