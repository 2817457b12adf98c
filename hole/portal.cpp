#include "hole/portal.h"

#include "engine/Gizmos.h"
#include "engine/Lookups.h"
#include "engine/physics/Physics.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(portal)

void portal::describe(engine::ClassBuilder<portal>& c) { c.field("portalSpeed", &portal::portalSpeed, "N s"); }

// A body without a rigid body is not teleported.
void portal::OnTriggerEnter(engine::GameObject& other) {
    auto* body = other.getComponent<engine::Rigidbody>();
    if (!body) return;
    const std::vector<engine::GameObject*> exits = engine::findAllWithTag(scene::tags::kPortalExit);
    if (exits.empty()) return;
    engine::GameObject& exit = *exits[std::size_t(engine::random::range(0, int(exits.size())))];
    body->setVelocity({0, 0, 0});
    other.transform().setPosition(exit.transform().position() + engine::Vec3{0, kArrivalLift, 0});
    body->addForce(exit.transform().forward() * portalSpeed, engine::ForceMode::Impulse);
}

// Its volume and a line to every exit it may send the ball to. The exits
// are one pool for the level, so the first teleporter alone marks each with
// the spot the ball arrives at and an arrow the way it leaves.
void portal::OnDrawGizmos() {
    constexpr float kArrowLength = 1.5f;
    engine::Gizmos& g = engine::gizmos();
    g.color = {0.8f, 0.4f, 1, 1};
    g.wireColliders(gameObject());
    const bool marksExits = engine::findObjectOfType<portal>() == this;
    for (const engine::GameObject* exit : objects().all()) {
        if (exit->tag != scene::tags::kPortalExit || !exit->activeInHierarchy()) continue;
        const engine::Vec3 arrival = exit->transform().position() + engine::Vec3{0, kArrivalLift, 0};
        g.color = {0.8f, 0.4f, 1, 1};
        g.line(transform().position(), arrival);
        if (!marksExits) continue;
        g.color = {0.3f, 0.9f, 1, 1};
        g.icon(arrival);
        g.arrow(arrival, arrival + exit->transform().forward() * kArrowLength);
    }
}
