// Sounds of the hole's behaviours: a clip played once on the object's own
// audio player, overlapping whatever that player is already playing.
#pragma once
#include <memory>

#include "engine/Audio.h"
#include "engine/Handle.h"

namespace hole {

// Nothing plays when the player or the clip is missing (the scene editor may leave either out).
inline void playOnce(const engine::Ref<engine::AudioSource>& player, const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = player.get();
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace hole
