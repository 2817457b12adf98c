// The scorecard mode's hole marker. Only its class-wide values exist yet: the
// ball reads them for the scorecard's own shot path, which stays closed while
// `menu` differs from `gameMenu`.
#pragma once
#include "engine/Component.h"

class testhole : public engine::Behaviour {
    ENGINE_CLASS(testhole)
public:
    static inline bool isInHole = false;
    static inline int menu = 0;
    static inline int gameMenu = 2;

    static void describe(engine::ClassBuilder<testhole>& c);
};
