/*
 * Collects one frame of touches, keys and mouse buttons and derives the GUI pointer from finger 0.
 * A frame runs beginFrame, then the setters, then endFrame. touches_ holds what this frame
 * reports, lifts included, while fingers_ holds what is still down and seeds the next frame.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

namespace {
// Both tables are indexed by enum value, so their order must match TouchPhase and Key; a new
// enumerator needs its name at the same place.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
constexpr const char* kKeyNames[] = {"escape", "left", "right", "up", "down", "space", "a", "d", "enter", "f1", "w", "s"};
}  // namespace

const char* touchPhaseName(TouchPhase p) { return kPhaseNames[int(p)]; }
bool parseTouchPhase(std::string_view s, TouchPhase& out) {
    for (int i = 0; i < 5; ++i)
        if (s == kPhaseNames[i]) {
            out = TouchPhase(i);
            return true;
        }
    // The one-l spelling is accepted too, though touchPhaseName gives back "cancelled".
    if (s == "canceled") {
        out = TouchPhase::Canceled;
        return true;
    }
    return false;
}
const char* keyName(Key k) { return kKeyNames[int(k)]; }
bool parseKey(std::string_view s, Key& out) {
    for (int i = 0; i < int(Key::Count); ++i)
        if (s == kKeyNames[i]) {
            out = Key(i);
            return true;
        }
    return false;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    wheel_ = 0;
    touches_.clear();
    // A finger that is still down and not reported again this frame stays where it was.
    for (Touch& f : fingers_) {
        f.phase = TouchPhase::Stationary;
        f.deltaPosition = {0, 0};
        touches_.push_back(f);
    }
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    std::vector<Touch> lifts;
    // The lifts are replayed after the held fingers were made stationary: setTouch no longer finds
    // them as Began and lets the lift through. Swapping empties the member first, so setTouch can
    // queue into it without disturbing this loop.
    lifts.swap(liftNextFrame_);
    for (const Touch& t : lifts) setTouch(t);
}

void Input::setTouch(const Touch& t) {
    auto same = [&](const Touch& o) { return o.fingerId == t.fingerId; };
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = std::find_if(touches_.begin(), touches_.end(), same);
    // A finger that goes down and up within one frame (a quick click, a
    // touchpad's tap-to-click) would reach the game only as a lift: it is
    // seen down for this frame and lifted at the start of the next.
    if (lifted && it != touches_.end() && it->phase == TouchPhase::Began) {
        liftNextFrame_.push_back(t);
        return;
    }
    Touch updated = t;
    if (it != touches_.end()) {
        // The stored position is the one reported before, carried over by beginFrame: a finger
        // going from x 100 to 112 gets a delta of 12. A new press keeps the delta it came with.
        if (t.phase != TouchPhase::Began) updated.deltaPosition = t.position - it->position;
        *it = updated;
    } else {
        touches_.push_back(updated);
    }
    auto held = std::find_if(fingers_.begin(), fingers_.end(), same);
    const bool stillDown = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    if (stillDown) {
        if (held != fingers_.end()) *held = updated;
        else fingers_.push_back(updated);
    } else if (held != fingers_.end()) {
        // The lift itself stays in touches_ for this frame; only the carrying over into the next
        // one ends here.
        fingers_.erase(held);
    }
}

void Input::setKey(Key k, bool down) {
    const auto i = index(k);
    // Only a change counts, so key repeats while held raise nothing. A press and release within
    // one frame set both flags.
    if (down && !held_[i]) down_[i] = true;
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

void Input::setMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    const auto i = std::size_t(button);
    if (down && !mouseHeld_[i]) mouseDown_[i] = true;
    if (!down && mouseHeld_[i]) mouseUp_[i] = true;
    mouseHeld_[i] = down;
}

void Input::endFrame(float screenHeight) {
    for (const Touch& t : touches_) {
        if (t.fingerId != 0) continue;
        // Touch y runs up and GUI y runs down: on a 600 pixel screen, touch y 150 becomes 450.
        const Vec2 gui{t.position.x, screenHeight - t.position.y};
        pointer_.position = gui;
        if (t.phase == TouchPhase::Began) {
            pointer_.pressedThisFrame = true;
            pointer_.pressPosition = gui;
            pointer_.held = true;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A cancelled touch ends the hold without counting as a release, so the GUI can tell
            // it from a finished press.
            pointer_.releasedThisFrame = t.phase == TouchPhase::Ended;
            pointer_.held = false;
        }
    }
}

}  // namespace engine
