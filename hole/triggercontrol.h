// The hole cup: a trigger volume in the cup. The first ball to drop in plays
// the two cup sounds and flags the hole; the hole manager ends it.
#pragma once
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"

class triggercontrol : public engine::Behaviour {
    ENGINE_CLASS(triggercontrol)
public:
    std::shared_ptr<engine::AudioClip> ballInHole;
    std::shared_ptr<engine::AudioClip> apSound;

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnDrawGizmos() override;

    static void describe(engine::ClassBuilder<triggercontrol>& c);

private:
    engine::Ref<engine::AudioSource> m_audio;
};
