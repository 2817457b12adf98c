// Desktop keys as touches on the on-screen controls, so that hole play sees
// nothing but touches:
//   Left / A, Right / D   a finger lands on the turning stick "Camera" and, from
//                         the next frame, holds it at its left or right edge
//                         until the keys are let go (both keys: the middle);
//   Space                 a finger presses the shot button "Shoot" while held.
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
// 30-bit id), so a real finger never takes over a synthetic one.
constexpr int kTurnFingerId = (1 << 30) + 1;
constexpr int kShotFingerId = (1 << 30) + 2;

void addKeyboardTouches(engine::Engine& e);

}  // namespace controls
