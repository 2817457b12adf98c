// Ray casts: the nearest solid hit on the layers of the mask.
#include <cmath>

#include "engine/Object.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

// Beyond any course: what "unlimited" means for a ray.
constexpr float kUnlimitedRay = 1e5f;

struct LayerFilteredRay : btCollisionWorld::ClosestRayResultCallback {
    LayerFilteredRay(const btVector3& from, const btVector3& to, int layerMask) : ClosestRayResultCallback(from, to), mask_(layerMask) {
        m_collisionFilterGroup = kRay;
        m_collisionFilterMask = kStatic | kDynamic | kKinematic;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const GameObject* o = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)).object();
        return o && o->layer >= 0 && o->layer < 32 && (mask_ & (1 << o->layer)) != 0;
    }
    int mask_;
};

Collider* hitCollider(const BulletOwner& owner, const btCollisionWorld::ClosestRayResultCallback&) {
    if (owner.collider) return owner.collider;
    const auto& parts = owner.body->body()->parts;
    return parts.empty() ? nullptr : parts.front().collider;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, Vec3 gravity) {
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    const float distance = maxDistance < 0 ? kUnlimitedRay : maxDistance;
    // Objects moved or made since the last step are where their transforms say.
    sync(gravity);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * distance);
    LayerFilteredRay ray(from, to, layerMask);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    const BulletOwner owner = ownerOf(ray.m_collisionObject);
    RaycastHit hit;
    hit.object = owner.object();
    hit.collider = hitCollider(owner, ray);
    hit.point = toVec(ray.m_hitPointWorld);
    hit.normal = toVec(ray.m_hitNormalWorld.normalized());
    hit.distance = float(ray.m_closestHitFraction) * distance;
    return hit;
}

}  // namespace engine
