// A level's course, written as a list of pieces (course/README.md): when it
// is created it builds them as child objects with meshes, colliders,
// materials and the course elements.
#pragma once
#include <memory>
#include <vector>

#include "course/CoursePiece.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class Course : public engine::Behaviour {
    ENGINE_CLASS(Course)
public:
    std::vector<CoursePiece> pieces;
    float uvTile = 1;                         // metres per texture repeat
    float surfaceFriction = 0.5f;             // fairway, green, ramps, terrain
    float surfaceRollingFriction = 0;         // resistance to rolling on the playing surfaces
    float wallFriction = 0.2f;
    float wallBounciness = 0.6f;
    std::shared_ptr<engine::AudioClip> ballInHole;   // the cup's sounds
    std::shared_ptr<engine::AudioClip> apSound;
    // Set once the pieces stand: a copy of a built course does not build them twice.
    bool generated = false;

    void Awake() override;
    static void describe(engine::ClassBuilder<Course>& c);
};
