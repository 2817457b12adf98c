// An on-screen joystick: turns the frame's touches into a stick value of
// -1..1 per axis and a tap count. Stick mode (touchPad false): the image is a
// knob that follows the finger inside a box around its rest place. Pad mode:
// the image is a fixed pad and the value is the finger's drag from where it
// first touched. All joysticks share one registry, so that a finger drives at
// most one of them: the joystick that takes a finger releases it on the others.
//
// Rectangles are authored for a screen 1000 px wide (width and height scale
// with the screen width) and are in touch coordinates (pixels from the
// lower-left, y up); the image's anchor is a screen fraction.
#pragma once
#include <vector>

#include "controls/Boundary.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ImageElement.h"
#include "engine/Input.h"
#include "engine/Math.h"

class JoystickCS : public engine::Behaviour {
    ENGINE_CLASS(JoystickCS)
public:
    // ---- class-wide registry ----
    static inline std::vector<engine::Ref<JoystickCS>> joysticks;  // handles: a destroyed joystick reads none
    static inline bool enumeratedJoysticks = false;

    // ---- editor values ----
    bool touchPad = false;
    engine::Rect touchZone;              // pad mode: where a finger takes the pad, touch pixels
    engine::Vec2 deadZone{0, 0};         // per axis: magnitudes below it read 0
    bool normalize = false;              // the dead zone's edge reads 0 instead of deadZone
    bool useY = false;

    // ---- outputs ----
    engine::Vec2 position{0, 0};         // -1..1 per axis
    int tapCount = 0;                    // 0 on frames on which no finger holds the joystick

    // ---- internal state ----
    int lastFingerId = -1;
    engine::Vec2 fingerDownPos{0, 0};
    engine::Ref<engine::ImageElement> gui;
    engine::Rect defaultRect;            // the rest rectangle, absolute touch pixels
    Boundary guiBoundary;
    engine::Vec2 guiTouchOffset{0, 0};
    engine::Vec2 guiCenter{0, 0};

    void Start() override;
    void Update() override;
    // A new level's joysticks must hand fingers over among themselves.
    void OnLevelLoaded(int buildIndex) override;

    void ResetJoystick();
    void LatchedFinger(int fingerId);
    void Disable();

    static void describe(engine::ClassBuilder<JoystickCS>& c);

private:
    bool checkSetup(const engine::ImageElement* image);
    void layOut(engine::ImageElement& image);
    void followScreenSize(engine::ImageElement& image);
    void scaleImageToScreen(engine::ImageElement& image);
    void setUpStick();
    void setUpPad(const engine::ImageElement& image);
    static void enumerateJoysticks();
    bool hits(const engine::ImageElement& image, engine::Vec2 p) const;
    void takeFinger(engine::ImageElement& image, const engine::Touch& t);
    void releaseFingerOnOthers(int fingerId);
    void followFinger(engine::ImageElement& image, const engine::Touch& t);
    void followTouch(engine::ImageElement& image, const engine::Touch& t);
    void readKnobPosition(const engine::ImageElement& image);
    void applyDeadZone();
    static float deadZoneAxis(float value, float magnitude, float zone, bool normalize);
    static void setAlpha(engine::ImageElement& image, float alpha);

    // As the scene gave them, to lay the joystick out again for a new screen size (a resized window).
    engine::Rect authoredInset_;
    engine::Vec2 authoredAnchor_{0, 0};
    engine::Vec2 laidOutFor_{0, 0};      // the screen size of the last lay-out, pixels
};
