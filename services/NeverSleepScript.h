// Keeps the device's screen from dimming while the game runs. The first one
// survives every load; any later one takes its own object away.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class NeverSleepScript : public engine::Behaviour {
    ENGINE_CLASS(NeverSleepScript)
public:
    static inline engine::Ref<NeverSleepScript> instance;   // the registered one

    void Awake() override;
    void Start() override;
    static void describe(engine::ClassBuilder<NeverSleepScript>& c);
};
