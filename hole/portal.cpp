#include "hole/portal.h"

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
