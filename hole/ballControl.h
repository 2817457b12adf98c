// The ball: the rest test, the two-tap shot (the first tap starts a charge
// that swings between 0 and 18, the second strikes along the aim), put-backs
// from out-of-course ground and below the fall limit, the game-over request
// once no shot is left, and the power bar while charging.
#pragma once
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Gui.h"
#include "engine/Math.h"
#include "engine/physics/Physics.h"

class ballControl : public engine::Behaviour {
    ENGINE_CLASS(ballControl)
public:
    engine::Vec3 camDirection{0};
    int clicks = 0;
    bool powerDown = false;
    engine::Vec3 hitPosition{0};
    std::vector<std::shared_ptr<engine::Texture>> pBar;
    std::shared_ptr<engine::GuiSkin> gSkin;
    std::shared_ptr<engine::AudioClip> ahhhhSound;
    std::shared_ptr<engine::AudioClip> ballHitSound;
    bool outOfCourse = false;
    float counter = 0;
    bool useDelay = false;
    float terrainDelay = 0;
    float time = 0;
    bool ballMoving = false;
    bool clicked = false;

    static inline float hitPower = 0;
    static inline float speedX = 0;
    static inline float speedY = 0;
    static inline float speedZ = 0;

    static constexpr float kRestSpeed = 0.07f;        // m/s: slower counts as still
    static constexpr float kMaxCharge = 18;
    static constexpr float kChargeRate = 9;           // charge units per second of game time
    static constexpr float kStrikeLift = 0.2f;        // m: the shot position sits above the strike spot
    static constexpr float kGameOverWait = 1.0f;      // real seconds after the last strike
    static constexpr engine::Rect kPowerBarRect{449, 368, 126, 66};  // on the 1024 x 768 canvas
    static constexpr float kCanvasWidth = 1024, kCanvasHeight = 768;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::GameObject& other) override;
    void OnGUI() override;

    void Click();
    void CheckSpeed();
    void HitBall();

    // Whether this frame's shot step runs, the hole manager's rules allowing a
    // shot or not; the scorecard hole marker's path is the other way in.
    static bool shotPathOpen(bool holeRulesAllow);

    // The power bar image for a charge: rounded half to even, kept within 0..18.
    static int powerBarIndex(float charge);

    static void describe(engine::ClassBuilder<ballControl>& c);

private:
    void shotStep();
    void moveCharge();
    void putBack();
    bool atRest() const;
    engine::Vec3 aimDirection() const;

    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
