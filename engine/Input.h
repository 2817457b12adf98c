// Input as the game sees it: the touches of this frame (finger id, position in
// pixels from the lower-left corner, tap count, phase), key and mouse-button
// changes, and the GUI pointer. Backends and replays fill it once per frame.
// The GUI pass reads the pointer as the input left it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};        // pixels from the lower-left corner, y up
    Vec2 deltaPosition{0, 0};
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Left, Right, Up, Down, Space, A, D, Enter, F1, W, S, Count };

// The GUI pointer, in GUI pixels from the top-left: finger 0 as the GUI sees
// it. The input derives it each frame and the GUI pass takes it as it is.
struct InputPointerView {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;      // a finished press; a cancelled one is not
    Vec2 position{-1, -1};               // off the screen until told otherwise
    Vec2 pressPosition{-1, -1};          // where the current or last press began
};

const char* touchPhaseName(TouchPhase p);
bool parseTouchPhase(std::string_view s, TouchPhase& out);
const char* keyName(Key k);
bool parseKey(std::string_view s, Key& out);

class Input {
public:
    // ---- what behaviours read ----
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_[std::size_t(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(Key k) const { return down_[index(k)]; }      // went down this frame
    bool keyUp(Key k) const { return up_[index(k)]; }          // released this frame
    bool keyHeld(Key k) const { return held_[index(k)]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[std::size_t(b)]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[std::size_t(b)]; }
    // Mouse wheel notches this frame (positive: away from the player or to the right).
    float wheelSteps() const { return wheel_; }
    // A gamepad's left stick as held now, -1..1 per axis (x right, y up); 0 without a pad.
    Vec2 padStick() const { return padStick_; }

    // The GUI pointer, derived from finger 0 by endFrame.
    const InputPointerView& pointer() const { return pointer_; }

    // ---- what backends write ----
    // Starts a new frame: changes of the last frame are forgotten, held
    // fingers carry on as stationary unless set again this frame.
    void beginFrame();
    // Sets one finger's state for this frame. A finger lifted in the frame it
    // went down stays down for this frame and is lifted at the next beginFrame,
    // so that each tap reaches the game as a press of at least one frame.
    void setTouch(const Touch& t);
    void setKey(Key k, bool down);
    void setMouseButton(int button, bool down);
    void addWheelSteps(float steps) { wheel_ += steps; }
    void setPadStick(Vec2 stick) { padStick_ = stick; }
    // Finishes the frame's input: derives the GUI pointer from finger 0.
    void endFrame(float screenHeight);
    // Fingers currently down (for the recorder).
    const std::vector<Touch>& heldFingers() const { return fingers_; }

private:
    static std::size_t index(Key k) { return std::size_t(k); }
    std::vector<Touch> touches_;
    std::vector<Touch> fingers_;   // fingers still down after this frame
    std::vector<Touch> liftNextFrame_;   // lifts of fingers that went down this same frame
    std::array<bool, std::size_t(Key::Count)> down_{}, up_{}, held_{};
    std::array<bool, 3> mouseDown_{}, mouseUp_{}, mouseHeld_{};
    float wheel_ = 0;
    Vec2 padStick_{0, 0};                // held: carries over frames until the pad reports again
    InputPointerView pointer_{.position = {0, 0}, .pressPosition = {0, 0}};  // at the origin until finger 0 touches
};

Input& input();

}  // namespace engine
