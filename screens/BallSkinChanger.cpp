/*
 * Answers the SetBallSkin message by copying the look of the keeper's selected object onto the
 * tagged ball. Mesh and material are each copied only if both objects have the component; scale
 * and collider radius are set regardless of that.
 */
#include "screens/BallSkinChanger.h"

#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Rendering.h"
#include "engine/physics/Physics.h"
#include "hole/SceneNames.h"
#include "services/Utility.h"

ENGINE_REGISTER(BallSkinChanger)

void BallSkinChanger::describe(engine::ClassBuilder<BallSkinChanger>& c) {
    c.message(scene::messages::kSetBallSkin.data(), &BallSkinChanger::SetBallSkin);
}

// Without a stored skin the ball keeps its own look.
void BallSkinChanger::SetBallSkin() {
    Utility* keeper = Utility::instance();
    engine::GameObject* skin = keeper ? keeper->selectedObject.get() : nullptr;
    if (!skin) return;
    engine::GameObject* ball = engine::findWithTag(scene::tags::kBall);
    if (!ball) {
        engine::log::error("BallSkinChanger: no object tagged \"ball\" to put the skin on");
        return;
    }
    // Assigned, not multiplied, so a repeated message doesn't grow the ball again.
    ball->transform().localScale = engine::Vec3(kSkinnedScale);
    // The same mesh, shared, not a copy of it.
    auto* skinMesh = skin->getComponent<engine::MeshFilter>();
    if (auto* ballMesh = ball->getComponent<engine::MeshFilter>(); ballMesh && skinMesh) ballMesh->mesh = skinMesh->mesh;
    auto* skinLook = skin->getComponent<engine::MeshRenderer>();
    if (auto* ballLook = ball->getComponent<engine::MeshRenderer>(); ballLook && skinLook)
        ballLook->setMaterial(skinLook->material());
    // The radius is given before scaling: 0.045 at scale 2 makes a sphere of radius 0.09.
    if (auto* collider = ball->getComponent<engine::SphereCollider>()) collider->setRadius(kSkinnedRadius);
}
