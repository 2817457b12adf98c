/*
 * Start saves the colour each material slot has at that moment, and Update then blends the flagged
 * slots from that saved colour towards their target and back. The saved colours are the fixed end
 * of every blend: Update overwrites the renderer's own colours, so they could not be read back
 * from there later. All slots share one swing factor and move in step.
 */
#include "effects/ChangeMaterialsColor_Pulse.h"

#include "effects/MaterialSlots.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Objects.h"  // reads the renderer and light references of scene files
#include "engine/Time.h"

ENGINE_REGISTER(ChangeMaterialsColor_Pulse)

void ChangeMaterialsColor_Pulse::describe(engine::ClassBuilder<ChangeMaterialsColor_Pulse>& c) {
    // The saved start colours are registered as well, so a dump shows what Start read from the
    // renderer.
    c.field("ChangeElement0", &ChangeMaterialsColor_Pulse::ChangeElement0)
        .field("ChangeElement1", &ChangeMaterialsColor_Pulse::ChangeElement1)
        .field("ChangeElement2", &ChangeMaterialsColor_Pulse::ChangeElement2)
        .field("ChangeElement3", &ChangeMaterialsColor_Pulse::ChangeElement3)
        .field("ChangeElement4", &ChangeMaterialsColor_Pulse::ChangeElement4)
        .field("colorStart1", &ChangeMaterialsColor_Pulse::colorStart1, "read at setup")
        .field("colorStart2", &ChangeMaterialsColor_Pulse::colorStart2, "read at setup")
        .field("colorStart3", &ChangeMaterialsColor_Pulse::colorStart3, "read at setup")
        .field("colorStart4", &ChangeMaterialsColor_Pulse::colorStart4, "read at setup")
        .field("colorStart5", &ChangeMaterialsColor_Pulse::colorStart5, "read at setup")
        .field("EndColor1", &ChangeMaterialsColor_Pulse::EndColor1)
        .field("EndColor2", &ChangeMaterialsColor_Pulse::EndColor2)
        .field("EndColor3", &ChangeMaterialsColor_Pulse::EndColor3)
        .field("EndColor4", &ChangeMaterialsColor_Pulse::EndColor4)
        .field("EndColor5", &ChangeMaterialsColor_Pulse::EndColor5)
        .field("TimeToChange", &ChangeMaterialsColor_Pulse::TimeToChange, "seconds")
        .field("tree", &ChangeMaterialsColor_Pulse::tree);
}

// Gives the address of the member itself, so Start can write through it and Update can read
// through it. The slot must be 0 to 4, as there is no range check here.
engine::Color* ChangeMaterialsColor_Pulse::startColor(int slot) {
    engine::Color* starts[effects::kSlots] = {&colorStart1, &colorStart2, &colorStart3, &colorStart4, &colorStart5};
    return starts[slot];
}

void ChangeMaterialsColor_Pulse::Start() {
    tree = engine::refTo(gameObject().getComponent<engine::MeshRenderer>());
    if (TimeToChange <= 0)
        engine::log::warning("ChangeMaterialsColor_Pulse on \"" + gameObject().name + "\": TimeToChange must be above 0; the colours hold still");
    engine::MeshRenderer* r = tree.get();
    if (!r) return;
    // Saves unflagged slots too, so a flag switched on later still blends from the slot's own
    // colour. A slot the renderer lacks stays red, which never shows because setSlotColor skips
    // it.
    for (int slot = 0; slot < effects::kSlots; ++slot)
        if (effects::hasSlot(*r, slot)) *startColor(slot) = r->materials[std::size_t(slot)].color;
}

void ChangeMaterialsColor_Pulse::Update() {
    engine::MeshRenderer* r = tree.get();
    if (!r) return;
    // With TimeToChange 2 the factor is 0.5 at 1 s, 1 at 2 s, 0.5 at 3 s and 0 again at 4 s. At 0
    // or below it stays 0, which leaves the flagged slots at their start colour.
    const float f = effects::swing(float(engine::time().time), TimeToChange);
    const bool flags[effects::kSlots] = {ChangeElement0, ChangeElement1, ChangeElement2, ChangeElement3, ChangeElement4};
    const engine::Color targets[effects::kSlots] = {EndColor1, EndColor2, EndColor3, EndColor4, EndColor5};
    for (int slot = 0; slot < effects::kSlots; ++slot)
        if (flags[slot]) effects::setSlotColor(*r, slot, engine::math::lerp(*startColor(slot), targets[slot], f));
}
