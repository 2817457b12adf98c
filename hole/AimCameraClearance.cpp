#include "hole/AimCameraClearance.h"

#include <algorithm>
#include <cmath>

#include "course/CourseBuilder.h"
#include "engine/App.h"
#include "engine/Lookups.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "hole/triggercontrol.h"

ENGINE_REGISTER(AimCameraClearance)

namespace {
// Within this share of the line the camera is back at its authored place.
constexpr float kHomeShare = 1e-4f;
}  // namespace

void AimCameraClearance::describe(engine::ClassBuilder<AimCameraClearance>& c) {
    c.field("radiusMargin", &AimCameraClearance::radiusMargin)
        .field("pullInRate", &AimCameraClearance::pullInRate, "per second")
        .field("easeOutRate", &AimCameraClearance::easeOutRate, "per second")
        .field("layerMask", &AimCameraClearance::layerMask, "layer mask")
        .field("authoredPosition", &AimCameraClearance::authoredPosition, "metres, pivot frame")
        .field("distance", &AimCameraClearance::distance, "metres");
}

void AimCameraClearance::Start() {
    authoredPosition = transform().localPosition;
    camera_ = engine::refTo(gameObject().getComponent<engine::Camera>());
    if (!camera_.get()) engine::log::warning("AimCameraClearance: \"" + gameObject().name + "\" has no camera; it stays where the rig puts it");
    if (engine::GameObject* ball = engine::findWithTag(scene::tags::kBall)) ball_ = ball->ref();
    // The course is built before the rig is cloned, so its cups are there by now.
    cups_.clear();
    for (const triggercontrol* cup : engine::findObjectsOfType<triggercontrol>()) cups_.push_back(cup->gameObject().ref());
}

// After every update, so the pivot has already moved onto the ball and turned.
void AimCameraClearance::LateUpdate() {
    const engine::GameObject* pivot = transform().parent();
    if (!pivot || !camera_.get()) return;
    const Line line = lineFromBall(*pivot);
    if (!(line.length > 0)) return;
    if (distance < 0 || !overACup(pivot->transform().position())) {
        const float clear = clearDistance(line);
        distance = distance < 0 ? clear : smoothed(clear);
    }
    distance = std::clamp(distance, 0.0f, line.length);
    place(line);
}

// The cup's rim stands between a ball dropping in and the camera behind it;
// following it down would take the camera into the hole.
bool AimCameraClearance::overACup(engine::Vec3 ball) const {
    for (const engine::ObjectRef& ref : cups_)
        if (const engine::GameObject* cup = ref.get()) {
            const engine::Vec3 off = ball - cup->transform().position();
            if (off.x * off.x + off.z * off.z < course::kCupRadius * course::kCupRadius) return true;
        }
    return false;
}

AimCameraClearance::Line AimCameraClearance::lineFromBall(const engine::GameObject& pivot) const {
    const engine::Transform& rig = pivot.transform();
    const engine::Vec3 authored{rig.localToWorld() * engine::Vec4(authoredPosition, 1)};
    Line line;
    line.start = rig.position() + engine::Vec3{0, ballRadius(), 0};
    const engine::Vec3 along = authored - line.start;
    line.length = glm::length(along);
    if (line.length > 0) line.direction = along / line.length;
    return line;
}

// The ball's size may change with its skin: read where it is used.
float AimCameraClearance::ballRadius() const {
    const engine::GameObject* ball = ball_.get();
    const auto* sphere = ball ? ball->getComponent<engine::SphereCollider>() : nullptr;
    if (!sphere) return 0;
    const engine::Vec3 scale = glm::abs(ball->transform().lossyScale());
    return sphere->radius * std::max({scale.x, scale.y, scale.z});
}

float AimCameraClearance::castRadius() const {
    const engine::Camera* cam = camera_.get();
    if (!cam) return 0;
    const engine::Vec2 screen = engine::app().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const float halfHeight = cam->orthographic ? cam->orthographicSize : cam->nearClip * std::tan(cam->fieldOfView * 0.5f * engine::math::kDeg2Rad);
    const float halfWidth = halfHeight * aspect;
    return radiusMargin * std::sqrt(cam->nearClip * cam->nearClip + halfHeight * halfHeight + halfWidth * halfWidth);
}

// Something stands between when the line itself is blocked; the sphere then
// says how near the ball the camera must come to keep its near plane clear.
// A sphere that only grazes something beside a clear line (the rim of the cup
// the ball drops into) moves nothing: the camera there sees the ball.
float AimCameraClearance::clearDistance(const Line& line) const {
    engine::PhysicsWorld& world = engine::physics();
    const auto blocked = world.raycast(line.start, line.direction, line.length, layerMask, ball_.get());
    if (!blocked) return line.length;
    const float radius = castRadius();
    const auto touched = world.sphereCast(line.start, line.direction, radius, blocked->distance, layerMask, ball_.get());
    return touched ? touched->distance : std::max(blocked->distance - radius, 0.0f);
}

float AimCameraClearance::smoothed(float clear) const {
    const float rate = clear < distance ? pullInRate : easeOutRate;
    const float kept = std::exp(-std::max(rate, 0.0f) * engine::time().deltaTime);
    return clear + (distance - clear) * kept;
}

// Only the position moves: the camera's rotation, and so the aim, stay the rig's.
void AimCameraClearance::place(const Line& line) {
    if (distance >= line.length * (1 - kHomeShare)) transform().localPosition = authoredPosition;
    else transform().setPosition(line.start + line.direction * distance);
}
