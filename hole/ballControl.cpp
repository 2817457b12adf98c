#include "hole/ballControl.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "hole/GolfGameManager.h"
#include "hole/SceneNames.h"
#include "hole/Sounds.h"
#include "hole/camPivot.h"
#include "hole/falllimit.h"
#include "scorecard/testhole.h"

ENGINE_REGISTER(ballControl)

void ballControl::describe(engine::ClassBuilder<ballControl>& c) {
    c.field("camDirection", &ballControl::camDirection)
        .field("clicks", &ballControl::clicks)
        .field("powerDown", &ballControl::powerDown)
        .field("hitPosition", &ballControl::hitPosition)
        .field("pBar", &ballControl::pBar)
        .field("gSkin", &ballControl::gSkin)
        .field("ahhhhSound", &ballControl::ahhhhSound)
        .field("ballHitSound", &ballControl::ballHitSound)
        .field("outOfCourse", &ballControl::outOfCourse)
        .field("counter", &ballControl::counter, "seconds of game time")
        .field("useDelay", &ballControl::useDelay)
        .field("terrainDelay", &ballControl::terrainDelay, "seconds of game time")
        .field("time", &ballControl::time, "real seconds")
        .field("ballMoving", &ballControl::ballMoving)
        .field("clicked", &ballControl::clicked)
        .message(scene::messages::kClick.data(), &ballControl::Click)
        .statics("hitPower", &ballControl::hitPower)
        .statics("speedX", &ballControl::speedX)
        .statics("speedY", &ballControl::speedY)
        .statics("speedZ", &ballControl::speedZ);
}

void ballControl::Start() {
    m_audio = engine::refTo(gameObject().getComponent<engine::AudioSource>());
    m_rigidbody = engine::refTo(gameObject().getComponent<engine::Rigidbody>());
    if (!m_rigidbody) engine::log::error("ballControl on \"" + gameObject().name + "\": the ball has no Rigidbody");
    hitPosition = transform().position();
    if (engine::GameObject* shoot = engine::find(scene::objects::kShotButton)) engine::sendMessage(*shoot, scene::messages::kSetup);
    if (GolfGameManager* manager = GolfGameManager::instance.get()) manager->SetupBall();
}

void ballControl::Click() {
    // A tap that arrives while the ball rolls is dropped.
    if (!ballMoving) clicked = true;
}

void ballControl::CheckSpeed() {
    engine::Rigidbody* body = m_rigidbody.get();
    if (!body) return;
    if (glm::length(body->velocity()) <= kRestSpeed) body->setVelocity({0, 0, 0});
    const engine::Vec3 v = body->velocity();
    speedX = v.x;
    speedY = v.y;
    speedZ = v.z;
}

bool ballControl::atRest() const { return speedX == 0 && speedY == 0 && speedZ == 0 && !outOfCourse; }

void ballControl::Update() {
    CheckSpeed();
    ballMoving = true;
    if (atRest()) {
        ballMoving = false;
        const bool holeInPlay = !GolfGameManager::isInHole && GolfGameManager::playing;
        if (holeInPlay && GolfGameManager::shotsLeft <= 0 && engine::time().realtimeSinceStartup - time > kGameOverWait)
            if (GolfGameManager* manager = GolfGameManager::instance.get()) manager->GameOver();
        if (shotPathOpen(holeInPlay && GolfGameManager::shotsLeft > 0)) shotStep();
    }
    if (useDelay && outOfCourse) {
        if (counter >= terrainDelay) {
            outOfCourse = false;
            counter = 0;
            putBack();
        } else {
            counter += engine::time().deltaTime;
        }
    }
    if (transform().position().y < falllimit::fallLimit) {
        putBack();
        counter = 0;
        outOfCourse = false;
    }
}

// One shot step a frame, whichever path opens it: run twice, it would count a
// tap pair as two strikes and charge at double speed. The scorecard hole
// marker opens the step only where no hole manager has a say; where one has,
// its rules decide, so its shot limit and its end of the hole hold there too.
bool ballControl::shotPathOpen(bool holeRulesAllow) {
    const bool markerAllows = !testhole::isInHole && testhole::menu == testhole::gameMenu;
    return holeRulesAllow || (markerAllows && !GolfGameManager::instance.get());
}

void ballControl::shotStep() {
    if (clicked) {
        clicked = false;
        ++clicks;
        if (clicks == 2) HitBall();
    }
    if (engine::input().mouseButtonUp(1)) {
        clicks = 0;
        hitPower = 0;
    }
    if (clicks == 1) moveCharge();
}

void ballControl::moveCharge() {
    const float step = kChargeRate * engine::time().deltaTime;
    if (hitPower >= kMaxCharge || powerDown) {
        powerDown = true;
        if (hitPower <= 0) powerDown = false;  // turns at the bottom; climbs from the next step
        else hitPower -= step;
    } else {
        hitPower += step;
    }
}

// Without an aim camera we strike along the aim pivot, which still turns with
// the stick and carries the arrow the player sees; without a pivot either,
// along the last strike's direction.
engine::Vec3 ballControl::aimDirection() const {
    engine::Vec3 forward{0};
    if (engine::GameObject* cam = engine::findWithTag(scene::tags::kAimCamera)) forward = cam->transform().forward();
    else if (camPivot* pivot = engine::findObjectOfType<camPivot>()) forward = pivot->transform().forward();
    else return camDirection;
    return {forward.x, 0, forward.z};
}

void ballControl::HitBall() {
    camDirection = aimDirection();
    hitPosition = transform().position() + engine::Vec3{0, kStrikeLift, 0};
    if (GolfGameManager* manager = GolfGameManager::instance.get()) manager->HitBall();
    else engine::log::error("ballControl: a strike without a hole manager in the scene");
    time = float(engine::time().realtimeSinceStartup);
    hole::playOnce(m_audio, ballHitSound);
    // An aim straight up or down has no flat direction: the shot is spent but the ball stays.
    if (engine::Rigidbody* body = m_rigidbody.get(); body && glm::length(camDirection) > 0)
        body->addForce(glm::normalize(camDirection) * hitPower, engine::ForceMode::Impulse);
    clicks = 0;
    hitPower = 0;
}

void ballControl::putBack() {
    transform().setPosition(hitPosition);
    hole::playOnce(m_audio, ahhhhSound);
    if (engine::Rigidbody* body = m_rigidbody.get()) {
        body->setVelocity({0, 0, 0});
        // A ball put back still spinning would roll off its spot.
        body->setAngularVelocity({0, 0, 0});
    }
}

void ballControl::OnCollisionEnter(engine::GameObject& other) {
    if (!scene::isOutOfCourseGround(other)) return;
    if (useDelay) outOfCourse = true;
    else putBack();
}

int ballControl::powerBarIndex(float charge) {
    // A long frame can carry the charge past either end; the bar then shows its end image.
    const float rounded = std::nearbyint(charge);
    return int(std::clamp(rounded, 0.0f, kMaxCharge));
}

void ballControl::OnGUI() {
    if (!GolfGameManager::playing) return;
    if (gSkin) engine::gui().setSkin(gSkin);
    const engine::App& app = engine::app();
    engine::gui().setScale({float(app.screenWidth) / kCanvasWidth, float(app.screenHeight) / kCanvasHeight, 1});
    if (clicks != 1 || pBar.empty()) return;
    const std::size_t index = std::min(std::size_t(powerBarIndex(hitPower)), pBar.size() - 1);
    if (pBar[index]) engine::gui().drawTexture(kPowerBarRect, pBar[index]);
}
