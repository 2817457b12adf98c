#include "hole/triggercontrol.h"

#include "engine/Object.h"
#include "hole/GolfGameManager.h"

ENGINE_REGISTER(triggercontrol)

void triggercontrol::describe(engine::ClassBuilder<triggercontrol>& c) {
    c.field("ballInHole", &triggercontrol::ballInHole).field("apSound", &triggercontrol::apSound);
}

void triggercontrol::Start() { m_audio = engine::refTo(gameObject().getComponent<engine::AudioSource>()); }

void triggercontrol::OnTriggerEnter(engine::GameObject& other) {
    if (GolfGameManager::isInHole || other.tag != "ball") return;
    // Both start at once and overlap.
    playOnce(ballInHole);
    playOnce(apSound);
    GolfGameManager::isInHole = true;
}

void triggercontrol::playOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = m_audio.get();
    if (source && clip) source->PlayOneShot(clip);
}
