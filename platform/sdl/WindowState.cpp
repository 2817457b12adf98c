/*
 * Turns the kept window preferences and the command-line options into the state to open with, and
 * writes that state back. Reading goes in layers: the options' size first, then a valid kept size
 * and place, then the options again where they were given explicitly.
 */
#include "platform/sdl/WindowState.h"

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/Platform.h"

namespace platform {

namespace {
bool sideInRange(int side) { return side >= WindowState::kSmallest && side <= WindowState::kLargest; }
}  // namespace

WindowState keptWindowState(const engine::Prefs& prefs, const PlatformOptions& options) {
    using namespace windowkeys;
    WindowState s;
    s.width = options.width;
    s.height = options.height;
    // Width and height stand or fall together: 1280 by 20 is refused whole, since 20 is under
    // kSmallest.
    if (prefs.hasKey(kWidth) || prefs.hasKey(kHeight)) {
        const int w = prefs.getInt(kWidth), h = prefs.getInt(kHeight);
        if (sideInRange(w) && sideInRange(h)) {
            s.width = w;
            s.height = h;
        } else {
            engine::log::warning("the kept window size " + std::to_string(w) + "x" + std::to_string(h) +
                                 " is out of range; opening at " + std::to_string(s.width) + "x" + std::to_string(s.height));
        }
    }
    // Half a position is ignored, leaving both coordinates empty.
    if (prefs.hasKey(kX) && prefs.hasKey(kY)) {
        s.x = prefs.getInt(kX);
        s.y = prefs.getInt(kY);
    }
    s.fullscreen = prefs.getInt(kFullscreen) != 0;
    return s;
}

WindowState startWindowState(const engine::Prefs& prefs, const PlatformOptions& options) {
    WindowState s = keptWindowState(prefs, options);
    if (options.sizeGiven) {
        s.width = options.width;
        s.height = options.height;
        s.fullscreen = false;   // a size asked for is a window of that size
    }
    // Comes after the size override, so with both options given full screen wins.
    if (options.fullscreen) s.fullscreen = true;
    return s;
}

void keepWindowState(engine::Prefs& prefs, const WindowState& s) {
    using namespace windowkeys;
    prefs.setInt(kWidth, s.width);
    prefs.setInt(kHeight, s.height);
    if (s.x && s.y) {
        prefs.setInt(kX, *s.x);
        prefs.setInt(kY, *s.y);
    } else {
        // Old coordinates must go, or the next run would read them back as a real position.
        prefs.deleteKey(kX);
        prefs.deleteKey(kY);
    }
    prefs.setInt(kFullscreen, s.fullscreen ? 1 : 0);
}

}  // namespace platform
