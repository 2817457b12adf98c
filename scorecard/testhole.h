// The scorecard mode's hole marker: a hole scene of the mode carries it, and
// before its first frame it opens the ball's second shot path. Its values are
// class-wide and never reset, so the path stays open in later scenes; the
// ball lets it count only where no hole manager has a say (ballControl).
#pragma once
#include "engine/Component.h"

class testhole : public engine::Behaviour {
    ENGINE_CLASS(testhole)
public:
    static inline bool isInHole = false;
    static inline int menu = 0;
    static inline int gameMenu = 2;

    void Start() override;

    static void describe(engine::ClassBuilder<testhole>& c);
};
