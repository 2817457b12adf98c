/*
 * Registers one lasting object that turns the device's sleep timeout off; Awake settles which one
 * stays before Start acts.
 */
#include "services/NeverSleepScript.h"

#include "engine/App.h"
#include "engine/Lookups.h"

ENGINE_REGISTER(NeverSleepScript)

void NeverSleepScript::describe(engine::ClassBuilder<NeverSleepScript>& c) {
    c.statics("instance", &NeverSleepScript::instance);
}

void NeverSleepScript::Awake() {
    const NeverSleepScript* first = instance.get();
    // A registered object already being destroyed doesn't count, so a newcomer can take its place.
    if (first && first != this && !first->gameObject().isDestroyed()) {
        engine::destroy(gameObject());
        return;
    }
    instance = engine::refTo(this);
    engine::dontDestroyOnLoad(gameObject());
}

void NeverSleepScript::Start() {
    if (gameObject().isDestroyed()) return;   // a latecomer on its way out
    engine::app().sleepTimeout = engine::App::kNeverSleep;
}
