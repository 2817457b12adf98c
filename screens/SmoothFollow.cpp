/*
 * Moves the camera a little closer to its ideal place behind the target each frame. The SetTarget
 * calls change only what is followed and from where, and the next LateUpdate starts the glide;
 * InstantLookAt runs a step itself. The current heading and height are not stored but read back
 * from the camera's own transform, so moving the camera elsewhere changes where the glide
 * continues from.
 */
#include "screens/SmoothFollow.h"

#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(SmoothFollow)

void SmoothFollow::describe(engine::ClassBuilder<SmoothFollow>& c) {
    c.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance, "metres")
        .field("height", &SmoothFollow::height, "metres")
        .field("heightDamping", &SmoothFollow::heightDamping, "per second")
        .field("rotationDamping", &SmoothFollow::rotationDamping, "per second")
        .field("targets", &SmoothFollow::targets);
}

// After every other update, so the camera sees where its target ended the frame.
void SmoothFollow::LateUpdate() { followStep(); }

void SmoothFollow::followStep() {
    engine::GameObject* followed = target.get();
    // With no target, or one that is gone, the camera stays where it is.
    if (!followed) return;
    const float dt = engine::time().deltaTime;
    const engine::Transform& goal = followed->transform();
    engine::Transform& camera = gameObject().transform();

    const float wantedHeading = goal.eulerAngles().y;
    const float wantedHeight = goal.position().y + height;
    float heading = camera.eulerAngles().y;
    float currentHeight = camera.position().y;

    // lerpAngle turns the shorter way round and clamps the factor to 0..1.
    heading = engine::math::lerpAngle(heading, wantedHeading, rotationDamping * dt);
    // The rate times the frame time is the share of the gap closed: at 2 per second and a 0.02 s
    // frame it is 0.04, so a camera at height 5 heading for 10 rises to 5.2.
    currentHeight = engine::math::lerp(currentHeight, wantedHeight, heightDamping * dt);

    const engine::Quat turn = engine::math::euler({0, heading, 0});
    // The turn has a heading but no tilt, so the distance is purely horizontal. At heading 0 and
    // distance 10 the camera stands 10 behind the target along z.
    engine::Vec3 placed = goal.position() - (turn * engine::Vec3{0, 0, 1}) * distance;
    // The subtraction gave the target's own height; the damped one replaces it.
    placed.y = currentHeight;
    camera.setPosition(placed);
    // Aiming comes after placing, since the direction depends on where the camera now stands.
    camera.lookAt(goal.position(), {0, 1, 0});
}

void SmoothFollow::InstantLookAt(engine::GameObject& newTarget) {
    target = newTarget.ref();
    const float keptHeight = heightDamping, keptRotation = rotationDamping;
    // The high rates serve this one step; the saved ones go back afterwards so that later frames
    // glide again.
    heightDamping = rotationDamping = kInstantDamping;
    followStep();
    heightDamping = keptHeight;
    rotationDamping = keptRotation;
}

void SmoothFollow::SetTarget(int index, float newDistance, float newHeight) {
    // A bad index is ignored without a log line, and the camera keeps its present view.
    if (index < 0 || index >= int(targets.size())) return;
    engine::GameObject* view = targets[std::size_t(index)].get();
    if (!view) {
        engine::log::warning("SmoothFollow: view " + std::to_string(index) + " of \"" + gameObject().name + "\" is missing");
        return;
    }
    // The first view is jumped to, as there is no earlier one to glide from.
    if (!target.get()) InstantLookAt(*view);
    SetTarget(*view, newDistance, newHeight);
}

void SmoothFollow::SetTarget(engine::GameObject& newTarget) { target = newTarget.ref(); }

void SmoothFollow::SetTarget(engine::GameObject& newTarget, float newDistance, float newHeight) {
    target = newTarget.ref();
    distance = newDistance;
    height = newHeight;
}

SmoothFollow* SmoothFollow::onMainCamera() {
    engine::GameObject* camera = engine::findWithTag(scene::tags::kMainCamera);
    SmoothFollow* follow = camera ? camera->getComponent<SmoothFollow>() : nullptr;
    if (!follow) engine::log::warning("SmoothFollow: the main camera has no follow camera");
    return follow;
}
