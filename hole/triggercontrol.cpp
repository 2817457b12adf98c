/*
 * Start finds the audio source on the cup's own object, and the trigger handler later plays
 * through it and raises the shared isInHole flag.
 */
#include "hole/triggercontrol.h"

#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "hole/GolfGameManager.h"
#include "hole/SceneNames.h"
#include "hole/Sounds.h"

ENGINE_REGISTER(triggercontrol)

void triggercontrol::describe(engine::ClassBuilder<triggercontrol>& c) {
    c.field("ballInHole", &triggercontrol::ballInHole).field("apSound", &triggercontrol::apSound);
}

void triggercontrol::Start() { m_audio = engine::refTo(gameObject().getComponent<engine::AudioSource>()); }

void triggercontrol::OnTriggerEnter(engine::GameObject& other) {
    // While the flag is up, a ball that bounces out and drops back in is ignored, so the sounds
    // don't play again.
    if (GolfGameManager::isInHole || other.tag != scene::tags::kBall) return;
    // Both start at once and overlap.
    hole::playOnce(m_audio, ballInHole);
    hole::playOnce(m_audio, apSound);
    GolfGameManager::isInHole = true;
}

// The cup's volume.
void triggercontrol::OnDrawGizmos() {
    engine::gizmos().color = {1, 1, 0.3f, 1};
    engine::gizmos().wireColliders(gameObject());
}
