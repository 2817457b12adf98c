// Desktop keys as touches on the on-screen controls, so that hole play sees
// nothing but touches:
//   Left / A, Right / D   a finger lands on the turning stick "Camera" and, from
//                         the next frame, holds it at its left or right edge
//                         until the keys are let go (both keys: the middle);
//   Space                 a finger presses the shot button "Shoot" while held;
//   in a scene with direction pads (the coin run's car), Left / A and Right / D
//                         hold a finger on the left or right pad, Up / W and
//                         Down / S on the up or down pad (both keys: none).
// Escape is left alone: it stays the back key.
//
// Call once per frame after the frame's input events (platform, then replay)
// and before input.endFrame(). It works on the key state alone, never on
// wall-clock time, so a replay that holds the recorded keys produces the same
// touches: recordings keep the keys and leave these touches out.
#pragma once

namespace engine {
class Engine;
}

namespace controls {

// Above every id the window gives mouse (0) and touch-screen fingers (1 + a
// 30-bit id), so a real finger never takes over a synthetic one. Each made-up
// finger has an id of its own: (1 << 30) + 3 is the aim's (AimTouches.h), kept
// as recordings hold it.
constexpr int kTurnFingerId = (1 << 30) + 1;
constexpr int kShotFingerId = (1 << 30) + 2;
constexpr int kLeftRightFingerId = (1 << 30) + 4;
constexpr int kUpDownFingerId = (1 << 30) + 5;

void addKeyboardTouches(engine::Engine& e);

}  // namespace controls
