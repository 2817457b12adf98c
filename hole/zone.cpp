#include "hole/zone.h"

#include "engine/Gizmos.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER(zone)

void zone::describe(engine::ClassBuilder<zone>& c) {
    c.field("windIndicator", &zone::windIndicator).field("windPower", &zone::windPower, "N");
}

void zone::Start() {
    engine::GameObject* indicator = windIndicator.get();
    if (!indicator) {
        engine::log::warning("zone on \"" + gameObject().name + "\" has no wind indicator: it blows no wind");
        return;
    }
    if (auto* r = indicator->getComponent<engine::MeshRenderer>()) r->setEnabled(false);
}

// No indicator, no wind; a body without a rigid body is left alone.
void zone::OnTriggerStay(engine::GameObject& other) {
    engine::GameObject* indicator = windIndicator.get();
    auto* body = other.getComponent<engine::Rigidbody>();
    if (!indicator || !body) return;
    body->addForce(indicator->transform().forward() * windPower, engine::ForceMode::Force);
}

// Its volume, and an arrow from the hidden indicator the way the wind blows.
void zone::OnDrawGizmos() {
    constexpr float kArrowLength = 2.0f;
    engine::Gizmos& g = engine::gizmos();
    g.color = {0.55f, 0.85f, 1, 1};
    g.wireColliders(gameObject());
    if (engine::GameObject* indicator = windIndicator.get()) {
        const engine::Vec3 from = indicator->transform().position();
        g.arrow(from, from + indicator->transform().forward() * kArrowLength);
    }
}
