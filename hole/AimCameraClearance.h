// Keeps the aim camera clear of walls and course pieces. The rig puts the
// camera behind and above the ball; with the ball against a wall or in a
// corner that place lies inside the board or outside the course. Every frame,
// after the pivot has moved onto the ball and turned, where something solid
// stands on the line from the ball to the camera's place on the rig, a sphere
// is swept from the ball along it and the camera is drawn in along the line
// to where the sphere stopped.
//
// How it decides:
// - The line runs from the top of the ball (the pivot, raised by the ball's
//   radius) to the camera's authored place, read from its local position at
//   Start, so it follows whatever distances the rig is given. Starting at
//   the top keeps the sphere off the green the ball rests on, and the camera
//   never comes nearer the ball's centre than the ball's own radius: pulled
//   all the way in it sits on top of the ball, still looking along the aim.
// - Only the distance along that line changes, never the rotation: the
//   camera's forward direction is the direction of every strike.
// - Something stands between when a ray along the line meets it; only then
//   does the camera move. A sphere grazing something beside a clear line
//   (the rim of the cup the ball drops into, a wall the aim runs along) is
//   no reason: from its place the camera sees the ball.
// - The sphere's radius is a little more than the reach of the near plane's
//   corners from the eye (from the camera's near clip, field of view and the
//   screen's shape), so where the sphere stops the near plane is still out
//   of the wall.
// - What counts: the fairways and greens, the walls and out-of-course ground
//   (layers 0, 8 and 10, as the course builds them), never the ball itself
//   nor trigger volumes. A shape the sphere already overlaps at the ball
//   (the ball right against a wall) stops it at once when the line goes
//   deeper into it.
// - Smoothed so it does not jump: towards a nearer clear distance quickly,
//   back out slowly, both exponential in the frame time (game time), so the
//   camera takes the same path at any frame rate. On its first frame it
//   goes straight to the clear distance.
// - While the ball is over a cup the camera holds its distance: the rim
//   stands between a ball dropping in and the camera, and following it
//   would take the camera down into the hole for the cleared screen.
#pragma once
#include "hole/SceneNames.h"
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Rendering.h"

class AimCameraClearance : public engine::Behaviour {
    ENGINE_CLASS(AimCameraClearance)
public:
    // Fairways and greens (0), walls (8) and out-of-course ground (10).
    static constexpr int kCourseLayers =
        (1 << scene::layers::kFairway) | (1 << scene::layers::kWall) | (1 << scene::layers::kOutOfCourseGround);

    // ---- editor values ----
    float radiusMargin = 1.15f;       // the sphere's radius over the reach of the near plane's corners
    float pullInRate = 20;            // 1/s: exponential rate of closing on a nearer clear distance
    float easeOutRate = 2;            // 1/s: exponential rate of going back out
    int layerMask = kCourseLayers;    // what the sphere meets

    // ---- state ----
    engine::Vec3 authoredPosition{0, 0, 0};   // the camera's place in the pivot's frame, read at Start
    float distance = -1;                      // metres from the top of the ball along the line; < 0 before the first frame

    void Start() override;
    void LateUpdate() override;

    // The radius of the swept sphere, metres, for the current screen shape.
    float castRadius() const;

    static void describe(engine::ClassBuilder<AimCameraClearance>& c);

private:
    struct Line {
        engine::Vec3 start{0, 0, 0};
        engine::Vec3 direction{0, 0, 1};      // unit, from the ball towards the authored place
        float length = 0;                     // metres, to the authored place
    };

    Line lineFromBall(const engine::GameObject& pivot) const;
    float ballRadius() const;
    float clearDistance(const Line& line) const;
    bool overACup(engine::Vec3 ball) const;
    float smoothed(float clear) const;
    void place(const Line& line);

    engine::Ref<engine::Camera> camera_;
    engine::ObjectRef ball_;
    std::vector<engine::ObjectRef> cups_;     // the hole cups' triggers
};
