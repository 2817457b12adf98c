/*
 * Registers the course's fields and, on waking, has a CourseBuilder that lives only for that call
 * turn the pieces into objects.
 */
#include "course/Course.h"

#include "course/CourseBuilder.h"

ENGINE_REGISTER(Course)

void Course::describe(engine::ClassBuilder<Course>& c) {
    c.field("pieces", &Course::pieces)
        .field("uvTile", &Course::uvTile, "metres")
        .field("surfaceFriction", &Course::surfaceFriction)
        .field("surfaceRollingFriction", &Course::surfaceRollingFriction)
        .field("wallFriction", &Course::wallFriction)
        .field("wallBounciness", &Course::wallBounciness)
        .field("ballInHole", &Course::ballInHole)
        .field("apSound", &Course::apSound)
        .field("generated", &Course::generated);
}

// The flag is set after the build returns, so a build that throws leaves the course unmarked.
void Course::Awake() {
    if (generated) return;
    course::CourseBuilder(*this).build();
    generated = true;
}
