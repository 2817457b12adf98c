/*
 * Copies the chosen colours straight into the renderer's material slots on every Update, with no
 * blending and no clock. Start finds the renderer once, and Update does nothing when that
 * reference leads nowhere. Slots the renderer lacks are passed over inside setSlotColor.
 */
#include "effects/ChangeMaterialsColor_Instant.h"

#include "effects/MaterialSlots.h"
#include "engine/Object.h"
#include "engine/Objects.h"  // reads the renderer and light references of scene files

ENGINE_REGISTER(ChangeMaterialsColor_Instant)

void ChangeMaterialsColor_Instant::describe(engine::ClassBuilder<ChangeMaterialsColor_Instant>& c) {
    c.field("ChangeElement0", &ChangeMaterialsColor_Instant::ChangeElement0)
        .field("ChangeElement1", &ChangeMaterialsColor_Instant::ChangeElement1)
        .field("ChangeElement2", &ChangeMaterialsColor_Instant::ChangeElement2)
        .field("ChangeElement3", &ChangeMaterialsColor_Instant::ChangeElement3)
        .field("ChangeElement4", &ChangeMaterialsColor_Instant::ChangeElement4)
        .field("EndColor1", &ChangeMaterialsColor_Instant::EndColor1)
        .field("EndColor2", &ChangeMaterialsColor_Instant::EndColor2)
        .field("EndColor3", &ChangeMaterialsColor_Instant::EndColor3)
        .field("EndColor4", &ChangeMaterialsColor_Instant::EndColor4)
        .field("EndColor5", &ChangeMaterialsColor_Instant::EndColor5)
        .field("tree", &ChangeMaterialsColor_Instant::tree);
}

void ChangeMaterialsColor_Instant::Start() { tree = engine::refTo(gameObject().getComponent<engine::MeshRenderer>()); }

// The fields are read afresh each frame, so a changed flag or colour shows at the next Update.
// Clearing a flag only stops the writing: the slot keeps the last colour it was given.
void ChangeMaterialsColor_Instant::Update() {
    engine::MeshRenderer* r = tree.get();
    if (!r) return;
    // Flags count from 0 and colours from 1, so slot 2 pairs ChangeElement2 with EndColor3.
    const bool flags[effects::kSlots] = {ChangeElement0, ChangeElement1, ChangeElement2, ChangeElement3, ChangeElement4};
    const engine::Color colours[effects::kSlots] = {EndColor1, EndColor2, EndColor3, EndColor4, EndColor5};
    for (int slot = 0; slot < effects::kSlots; ++slot)
        if (flags[slot]) effects::setSlotColor(*r, slot, colours[slot]);
}
