#include "hole/camPivot.h"

#include "engine/Gizmos.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Rendering.h"
#include "engine/physics/Physics.h"
#include "hole/GolfGameManager.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(camPivot)

void camPivot::describe(engine::ClassBuilder<camPivot>& c) {
    c.field("deltaMouseX2", &camPivot::deltaMouseX2)
        .field("deltaMouseX", &camPivot::deltaMouseX, "degrees per frame")
        .field("ballObject", &camPivot::ballObject)
        .field("bShadow", &camPivot::bShadow)
        .message(scene::messages::kSetDeltaMouseX.data(), &camPivot::SetDeltaMouseX);
}

// Without a ball the pivot stays where it stands and still turns with the stick.
void camPivot::Start() {
    if (engine::GameObject* ball = engine::findWithTag(scene::tags::kBall)) {
        ballObject = ball->ref();
        transform().setRotation(ball->transform().rotation());
    }
    setShadowMask(scene::layers::kShadowIgnoresWallsAndGround);
    if (engine::GameObject* stick = engine::find(scene::objects::kTurningStick)) engine::sendMessage(*stick, scene::messages::kSetup);
}

void camPivot::SetDeltaMouseX(float dmx) { deltaMouseX2 = dmx; }

void camPivot::Update() {
    deltaMouseX = deltaMouseX2 * kDegreesPerFrame;
    if (GolfGameManager::playing) {
        if (engine::GameObject* ball = ballObject.get()) transform().setPosition(ball->transform().position());
        // Per frame, not per second: a full deflection turns 1.5 degrees every frame.
        transform().rotateAboutOwnVertical(deltaMouseX);
    }
}

// The mask only changes the picture, and its downward ray is a good part of a
// frame that draws nothing, so it is chosen only for frames that are drawn.
void camPivot::OnPreRender() {
    const auto hit = engine::physics().raycast(transform().position(), {0, -1, 0});
    if (!hit || !hit->object) return;
    const bool aboveGround = scene::isOutOfCourseGround(*hit->object);
    setShadowMask(aboveGround ? scene::layers::kShadowIgnoresWalls : scene::layers::kShadowIgnoresWallsAndGround);
}

void camPivot::setShadowMask(int ignoreLayers) {
    engine::GameObject* shadow = bShadow.get();
    if (!shadow) return;
    if (auto* projector = shadow->getComponent<engine::Projector>()) projector->ignoreLayers = ignoreLayers;
}

// Editor marker: the mark that stands for the icon "camcontrol.png", at the
// pivot; smaller than the start marker's, which it stands on at first.
void camPivot::OnDrawGizmos() {
    engine::gizmos().color = {1, 0.85f, 0.2f, 1};
    engine::gizmos().icon(transform().position(), engine::Gizmos::kIconRadius * 0.6f);
}
