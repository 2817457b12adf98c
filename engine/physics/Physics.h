// Rigid-body physics on Bullet: bodies, collision shapes, trigger volumes,
// contacts and ray casts, stepped at the engine's fixed step (0.02 s of game
// time). Identical input gives identical results.
//
// Units: metres, kilograms, seconds of game time. y is up; gravity -9.81.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class GameObject;
class Collider;

// How a push acts, as physics engines define them.
enum class ForceMode {
    Force,           // continuous, over the step, depends on the mass (N)
    Acceleration,    // continuous, over the step, ignores the mass (m/s^2)
    Impulse,         // instant change of momentum (N s): velocity += impulse / mass
    VelocityChange,  // instant, ignores the mass (m/s)
};

// A dynamic body. Its object's transform follows the body after every step;
// moving the transform from a behaviour moves the body (a teleport).
class Rigidbody : public Behaviour {
    ENGINE_CLASS(Rigidbody)
public:
    float mass = 1;                          // kg
    float drag = 0;                          // linear damping, 1/s
    float angularDrag = 0.05f;               // 1/s
    bool useGravity = true;
    bool isKinematic = false;                // moved by the transform only, over the frame's steps
    bool continuousCollision = true;         // swept tests so a small fast body never tunnels
    float sleepThreshold = 0.005f;           // (m/s)^2: bodies slower than this fall asleep

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);

    static void describe(ClassBuilder<Rigidbody>& c);
    void onAttached() override;
    void onDetaching() override;
    void onActiveChanged(bool active) override;

    struct Body;                             // the Bullet side, in BulletBridge.h
    Body* body() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    std::shared_ptr<Body> body_;
    Vec3 pendingVelocity_{0};                // set before the body exists
    Vec3 pendingAngularVelocity_{0};
    float effectiveMass() const;             // the mass Bullet uses: bad values clamped
};

// Shared by every shape: trigger or solid, surface friction and bounce.
class Collider : public Behaviour {
public:
    bool isTrigger = false;                  // reports enter/stay instead of colliding
    float friction = 0.5f;
    float bounciness = 0;                    // restitution 0..1
    float rollingFriction = 0;               // resistance to rolling
    Vec3 center{0, 0, 0};                    // local offset of the shape

    static void describeCollider(ClassBuilder<Collider>&) {}
    template <class T>
    static void describeCommon(ClassBuilder<T>& c) {
        c.field("isTrigger", &Collider::isTrigger)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness)
            .field("rollingFriction", &Collider::rollingFriction)
            .field("center", &Collider::center);
    }
    void onAttached() override;
    void onDetaching() override;
    void onActiveChanged(bool active) override;
    // The shape changed (radius, size, mesh): rebuild it before the next step.
    void markDirty() { dirty_ = true; }

    struct Shape;                            // the Bullet side, in BulletBridge.h
    Shape* shape() const { return shape_.get(); }

private:
    friend class PhysicsWorld;
    std::shared_ptr<Shape> shape_;
    bool dirty_ = true;
};

class SphereCollider : public Collider {
    ENGINE_CLASS(SphereCollider)
public:
    float radius = 0.5f;                     // metres, before the object's scale
    void setRadius(float r) {
        radius = r;
        markDirty();
    }
    static void describe(ClassBuilder<SphereCollider>& c);
};

class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)
public:
    Vec3 size{1, 1, 1};                      // metres, before the object's scale
    static void describe(ClassBuilder<BoxCollider>& c);
};

class CapsuleCollider : public Collider {
    ENGINE_CLASS(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;                        // end to end, along the local y axis
    static void describe(ClassBuilder<CapsuleCollider>& c);
};

// A static triangle mesh: the object's MeshFilter mesh unless `mesh` is set.
class MeshCollider : public Collider {
    ENGINE_CLASS(MeshCollider)
public:
    std::shared_ptr<Mesh> mesh;
    static void describe(ClassBuilder<MeshCollider>& c);
};

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

class PhysicsWorld {
public:
    // Every layer but layer 2, the layer for objects that rays ignore.
    static constexpr int kDefaultRaycastMask = ~(1 << 2);

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    // One fixed step: moves bodies, then reports trigger enter/stay and the
    // first contact of each touching pair to the behaviours of both objects.
    // A kinematic body moves `frameShare` of the rest of its way to its
    // transform (the share of the time left until the frame's time that the
    // step covers), so a long frame's steps move it bit by bit at its real
    // speed, the velocity the ball feels.
    void step(float dt, float frameShare = 1);
    // Forgets the contacts and triggers of the bodies that went; a world with
    // none left also starts its contact history afresh (a new scene).
    void clear();

    // The nearest solid (non-trigger) hit along the ray on the mask's layers,
    // other than those of `ignored`; maxDistance < 0 is unlimited.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = -1, int layerMask = kDefaultRaycastMask,
                                      const GameObject* ignored = nullptr);
    // A sphere of `radius` (metres) swept from `origin` along `direction`: the
    // first solid (non-trigger) shape on the mask's layers that it meets, other
    // than those of `ignored` (the object the cast looks out from). The hit's
    // distance is how far the sphere's centre travelled to touch it, its point
    // where they touch, its normal out of the shape. A shape the sphere already
    // overlaps at `origin` counts, at distance 0, only when the sweep goes
    // deeper into it; one it leaves or slides along is passed by. Nothing for
    // a radius or direction that is not positive and finite; maxDistance < 0
    // is unlimited.
    std::optional<RaycastHit> sphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance = -1,
                                         int layerMask = kDefaultRaycastMask, const GameObject* ignored = nullptr);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

PhysicsWorld& physics();

}  // namespace engine
