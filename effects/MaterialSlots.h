// The five optional material slots that the colour effects work on: a slot
// the renderer does not have is skipped.
#pragma once
#include "engine/Math.h"
#include "engine/Rendering.h"

namespace effects {

inline constexpr int kSlots = 5;

inline bool hasSlot(const engine::MeshRenderer& r, int slot) { return slot >= 0 && slot < int(r.materials.size()); }

inline void setSlotColor(engine::MeshRenderer& r, int slot, const engine::Color& c) {
    if (hasSlot(r, slot)) r.materials[std::size_t(slot)].color = c;
}

// The swing of a pulse or wave at time t, 0..1..0 every 2 x length; a
// length of 0 or less holds still at 0.
inline float swing(float t, float length) { return length > 0 ? engine::math::pingPong(t, length) / length : 0.0f; }

}  // namespace effects
