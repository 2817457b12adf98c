#include "course/Bumper.h"

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "engine/physics/Physics.h"
#include "hole/SceneNames.h"

namespace course {

// The collider is a capsule whose straight side spans more than the post's
// height, so the ball always meets the round side and bounces straight out
// from the post's axis; its rounded ends lie below the course and above the post.
void buildBumper(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const float diameter = p.size.x > 0 ? p.size.x : kDefaultBumperDiameter;
    const float height = p.height > 0 ? p.height : kDefaultBumperHeight;
    engine::GameObject& o = builder.placed(p, name, scene::layers::kWall);
    auto* post = o.addComponent<engine::CapsuleCollider>();
    post->radius = diameter / 2;
    post->height = height + 2 * diameter;
    post->center = {0, height / 2, 0};
    post->friction = builder.course().wallFriction;
    post->bounciness = kBumperBounciness;
    post->markDirty();

    engine::GameObject& body = builder.child("Post", &o);
    body.transform().localPosition = {0, height / 2, 0};
    body.transform().localScale = {diameter, height / 2, diameter};
    builder.showBuiltin(body, "Cylinder", p.material.empty() ? "Bumper" : p.material);
    // A cap a little wider than the post, as the rubber ring of a real bumper.
    engine::GameObject& cap = builder.child("Cap", &o);
    cap.transform().localPosition = {0, height - 0.03f, 0};
    cap.transform().localScale = {diameter * 1.12f, 0.03f, diameter * 1.12f};
    builder.showBuiltin(cap, "Cylinder", "BumperCap");
}

}  // namespace course
