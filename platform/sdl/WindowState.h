// The window as the player left it (size and place when not full screen, and
// whether it was full screen), kept in the preferences under the desktop's
// own keys, apart from the game's. --size and --fullscreen override it.
#pragma once
#include <optional>

namespace engine {
class Prefs;
}

namespace platform {

struct PlatformOptions;

namespace windowkeys {
inline constexpr const char* kX = "desktop.window.x";                   // screen points
inline constexpr const char* kY = "desktop.window.y";
inline constexpr const char* kWidth = "desktop.window.width";
inline constexpr const char* kHeight = "desktop.window.height";
inline constexpr const char* kFullscreen = "desktop.window.fullscreen";  // 0 or 1
}  // namespace windowkeys

struct WindowState {
    static constexpr int kSmallest = 64, kLargest = 16384;   // a side, screen points
    std::optional<int> x, y;      // none: centred
    int width = 1280, height = 720;
    bool fullscreen = false;
};

// The kept state, else the options' size; a kept size out of range is logged
// and the options' size used instead.
WindowState keptWindowState(const engine::Prefs& prefs, const PlatformOptions& options);
// The state to open the window with: the kept one, with --size and --fullscreen over it.
WindowState startWindowState(const engine::Prefs& prefs, const PlatformOptions& options);
void keepWindowState(engine::Prefs& prefs, const WindowState& state);

}  // namespace platform
