// A running engine with a hole in it, built in code: the hole manager (with a
// message log in place of the menus), flat ground, and the game's own ball
// and aim rig templates. Class-wide hole state is reset for every test.
#pragma once
#include <string>

#include "course/Course.h"
#include "engine/Messages.h"
#include "engine/Rendering.h"
#include "engine/SceneFile.h"
#include "engine/physics/Physics.h"
#include "hole/GolfGameManager.h"
#include "hole/HoleMessageLog.h"
#include "hole/ballControl.h"
#include "hole/camPivot.h"
#include "hole/falllimit.h"
#include "scorecard/game.h"
#include "scorecard/testhole.h"
#include "support/EngineFixture.h"

namespace holetest {

using engine::GameObject;
using engine::Vec3;

class HoleFixture : public testsupport::EngineFixture {
protected:
    HoleFixture() {
        resetClassWide();
        engine::random::seed(7);
    }

    static void resetClassWide() {
        GolfGameManager::noOfHits = 0;
        GolfGameManager::shotsLeft = 0;
        GolfGameManager::isInHole = false;
        GolfGameManager::playing = false;
        GolfGameManager::gameClear = false;
        GolfGameManager::instance = {};
        ballControl::hitPower = 0;
        ballControl::speedX = ballControl::speedY = ballControl::speedZ = 0;
        falllimit::fallLimit = -100;   // out of the way unless a test sets a marker
        testhole::isInHole = false;
        testhole::menu = 0;
        testhole::gameMenu = 2;
        game::isInHole = false;
        HoleMessageLog::received.clear();
    }

    GameObject& object(const std::string& name, Vec3 position = {0, 0, 0}) {
        GameObject& o = e.objects.create(name);
        o.transform().localPosition = position;
        return o;
    }

    GameObject& manager(int maxHits) {
        GameObject& o = object("Hole");
        o.addComponent<GolfGameManager>()->maxHits = maxHits;
        o.addComponent<HoleMessageLog>();
        return o;
    }

    // A static box whose top face is at `top`.
    GameObject& ground(const std::string& name, Vec3 size, Vec3 top, const std::string& tag = "Untagged", int layer = 0) {
        GameObject& o = object(name, top - Vec3{0, size.y / 2, 0});
        o.tag = tag;
        o.layer = layer;
        o.addComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    // A course built from its pieces, as a level's course template builds it.
    GameObject& course(std::vector<CoursePiece> pieces, const std::string& name = "Test Course") {
        GameObject& o = e.objects.create(name);
        o.setActive(false);   // woken once its pieces are in place
        o.addComponent<Course>()->pieces = std::move(pieces);
        o.setActive(true);
        return o;
    }

    GameObject& fromTemplate(const std::string& name, Vec3 position, engine::Quat rotation = {1, 0, 0, 0}) {
        auto t = e.resources.load<engine::Template>(name);
        EXPECT_TRUE(t) << name;
        GameObject* o = engine::instantiate(*t, position, rotation);
        EXPECT_TRUE(o) << name;
        return *o;
    }

    // The ball resting on a surface whose top is at `groundTop`.
    GameObject& ball(Vec3 onGround = {0, 0, 0}) { return fromTemplate("ball", onGround + Vec3{0, ballRadius(), 0}); }
    GameObject& rig(Vec3 at = {0, 0, 0}) { return fromTemplate("CamControl", at); }

    static float ballRadius() { return 0.09f; }

    // A hole with a flat 120 m field, the manager, the ball at the origin and the rig.
    void flatHole(int maxHits) {
        manager(maxHits);
        ground("Field", {120, 0.2f, 120}, {0, 0, 0});
        ballRef = ball().ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }

    GameObject& theBall() { return *ballRef.get(); }
    GameObject& theRig() { return *rigRef.get(); }
    engine::Rigidbody& body() { return *theBall().getComponent<engine::Rigidbody>(); }
    ballControl& control() { return *theBall().getComponent<ballControl>(); }
    float speed() { return glm::length(body().velocity()); }

    // A tap of the shot button, as the shot button sends it.
    void tap() { engine::sendMessage(theBall(), "Click"); }
    void tapAndFrame() {
        tap();
        frames(1);
    }
    // Charges for `seconds` of game time, then strikes.
    void shoot(float seconds) {
        tapAndFrame();
        frames(int(seconds * 60.0f + 0.5f));
        tapAndFrame();
    }
    // Frames until the ball is still (or the limit); returns the frames run.
    int untilStill(int limit = 1200) {
        int n = 0;
        do {
            frames(1);
            ++n;
        } while (n < limit && !(ballControl::speedX == 0 && ballControl::speedY == 0 && ballControl::speedZ == 0));
        return n;
    }
    // Aims the rig (and the camera it carries) along a yaw in degrees.
    void aim(float yawDegrees) { theRig().transform().setRotation(engine::math::euler({0, yawDegrees, 0})); }

    engine::ObjectRef ballRef, rigRef;
};

}  // namespace holetest
