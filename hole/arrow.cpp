/*
 * Picks the arrow's material each frame by whether a shot is possible, rather than switching the
 * renderer off.
 */
#include "hole/arrow.h"

#include "engine/Object.h"
#include "hole/GolfGameManager.h"
#include "hole/ballControl.h"
#include "scorecard/game.h"

ENGINE_REGISTER(arrow)

void arrow::describe(engine::ClassBuilder<arrow>& c) {
    c.field("matArrow", &arrow::matArrow).field("matInvisible", &arrow::matInvisible);
}

void arrow::Start() { m_renderer = engine::refTo(gameObject().getComponent<engine::MeshRenderer>()); }

bool arrow::shotPossible() {
    // Comparing with exact zero works because ballControl::CheckSpeed sets a velocity at or below
    // its rest speed to zero.
    const bool ballStill = ballControl::speedX == 0 && ballControl::speedY == 0 && ballControl::speedZ == 0;
    return ballStill && !game::isInHole && GolfGameManager::shotsLeft >= 1 && !GolfGameManager::gameClear;
}

void arrow::Update() {
    if (engine::MeshRenderer* r = m_renderer.get()) r->setMaterial(shotPossible() ? matArrow : matInvisible);
}
