// Ray and sphere casts: the nearest solid hit on the layers of the mask.
#include <cmath>

#include "engine/Object.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

// Beyond any course: what "unlimited" means for a ray or a sweep.
constexpr float kUnlimitedRay = 1e5f;

// Whether a query on these layers sees the object behind a broadphase proxy.
bool seenOnLayers(const btBroadphaseProxy* proxy, int layerMask, const GameObject* ignored) {
    const GameObject* o = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)).object();
    return o && o != ignored && o->layer >= 0 && o->layer < 32 && (layerMask & (1 << o->layer)) != 0;
}

// Queries see solids only: triggers are in none of these groups.
constexpr int kSolids = kStatic | kDynamic | kKinematic;

// A closest-hit query (ray or sweep) that sees the mask's layers only.
template <class Closest>
struct LayerFiltered : Closest {
    LayerFiltered(const btVector3& from, const btVector3& to, int layerMask, const GameObject* ignored)
        : Closest(from, to), mask_(layerMask), ignored_(ignored) {
        this->m_collisionFilterGroup = kRay;
        this->m_collisionFilterMask = kSolids;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Closest::needsCollision(proxy) && seenOnLayers(proxy, mask_, ignored_); }
    int mask_;
    const GameObject* ignored_;
};
using LayerFilteredRay = LayerFiltered<btCollisionWorld::ClosestRayResultCallback>;
using LayerFilteredSweep = LayerFiltered<btCollisionWorld::ClosestConvexResultCallback>;

Collider* hitCollider(const BulletOwner& owner) {
    if (owner.collider) return owner.collider;
    const auto& parts = owner.body->body()->parts;
    return parts.empty() ? nullptr : parts.front().collider;
}

RaycastHit hitOn(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    const BulletOwner owner = ownerOf(object);
    RaycastHit hit;
    hit.object = owner.object();
    hit.collider = hitCollider(owner);
    hit.point = toVec(point);
    hit.normal = toVec(normal.normalized());
    hit.distance = distance;
    return hit;
}

bool positiveAndFinite(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, const GameObject* ignored,
                                                      Vec3 gravity) {
    const float length = glm::length(direction);
    if (!positiveAndFinite(length)) return std::nullopt;
    const float distance = maxDistance < 0 ? kUnlimitedRay : maxDistance;
    // Objects moved or made since the last step are where their transforms say.
    sync(gravity);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * distance);
    LayerFilteredRay ray(from, to, layerMask, ignored);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    return hitOn(ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld, float(ray.m_closestHitFraction) * distance);
}

std::optional<RaycastHit> PhysicsWorld::Impl::sphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance, int layerMask,
                                                         const GameObject* ignored, Vec3 gravity) {
    const float length = glm::length(direction);
    if (!positiveAndFinite(length) || !positiveAndFinite(radius)) return std::nullopt;
    const float distance = maxDistance < 0 ? kUnlimitedRay : maxDistance;
    sync(gravity);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * distance);
    btSphereShape sphere{btScalar(radius)};
    LayerFilteredSweep sweep(from, to, layerMask, ignored);
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return hitOn(sweep.m_hitCollisionObject, sweep.m_hitPointWorld, sweep.m_hitNormalWorld, float(sweep.m_closestHitFraction) * distance);
}

}  // namespace engine
