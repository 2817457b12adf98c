// Fades the flag and its pole while they stand between the aim camera and the
// ball, so that a pole near the camera cannot cut the view in half; they come
// back when they are out of the way. Sits on the aim camera, whose parent,
// the pivot, stands on the ball.
//
// How it decides:
// - The flags are the objects named "Flag" and "Flag Pole", as the course
//   builds them at each cup, found once at Start. A flag and its pole (the
//   pieces under one cup) fade together, so that no flag floats in the air.
// - A piece is in the way when the line from the camera to the ball passes
//   within `clearanceShare` of that line's length of the piece's bounds: the
//   band is wider the further back the camera stands, so it keeps the same
//   share of the view at any scale of course. A flag beyond the ball, where
//   the player aims at it, never fades.
// - Fading lowers the alpha of the pieces' materials towards `fadedAlpha` at
//   `fadeRate` per second of game time, drawing them see-through meanwhile;
//   back at full alpha they get their own materials' alpha and see-through
//   setting again.
#pragma once
#include <string_view>

#include "hole/SceneNames.h"
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Rendering.h"

class FlagFade : public engine::Behaviour {
    ENGINE_CLASS(FlagFade)
public:
    static constexpr std::string_view kFlagName = scene::objects::kFlag;
    static constexpr std::string_view kPoleName = scene::objects::kFlagPole;

    // ---- editor values ----
    float fadedAlpha = 0.25f;        // share of their own alpha left while in the way
    float fadeRate = 4;              // alpha per second, out and back
    float clearanceShare = 0.1f;     // the band around the line, as a share of its length

    void Start() override;
    void LateUpdate() override;

    static void describe(engine::ClassBuilder<FlagFade>& c);

private:
    // One material slot of a piece, as the course gave it.
    struct Slot {
        float alpha = 1;
        bool transparent = false;
    };
    struct Piece {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<Slot> own;
    };
    // The pieces under one cup, fading together.
    struct Flag {
        engine::ObjectRef cup;
        std::vector<Piece> pieces;
        float fade = 1;              // share of their own alpha shown
    };

    void collectFlags();
    bool inTheWay(const Flag& flag, engine::Vec3 from, engine::Vec3 to) const;
    static void show(Flag& flag);

    std::vector<Flag> flags_;
};
