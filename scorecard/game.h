// The scorecard keeper. Only its class-wide values exist yet: the aim arrow
// reads `isInHole`, which stays false outside the scorecard mode.
#pragma once
#include "engine/Component.h"

class game : public engine::Behaviour {
    ENGINE_CLASS(game)
public:
    static inline bool isInHole = false;
    static inline int noOfHits = 0;
    static inline int menu = 0;
    static inline int mainMenu = 0;
    static inline int gameMenu = 1;
    static inline int scoreMenu = 2;

    static void describe(engine::ClassBuilder<game>& c);
};
