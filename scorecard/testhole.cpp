/*
 * Opens the shot path by setting the class-wide menu to gameMenu at start.
 */
#include "scorecard/testhole.h"

ENGINE_REGISTER(testhole)

void testhole::describe(engine::ClassBuilder<testhole>& c) {
    c.statics("isInHole", &testhole::isInHole).statics("menu", &testhole::menu).statics("gameMenu", &testhole::gameMenu);
}

void testhole::Start() { menu = gameMenu; }
