// The application and device around the game: screen size, the screen sleep
// timeout, quitting and web links. Headless runs record quit and links
// instead of acting on them.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct App {
    static constexpr int kNeverSleep = -1;
    int screenWidth = 1280, screenHeight = 720;   // pixels
    int sleepTimeout = 0;                         // seconds, or kNeverSleep
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    bool debugView = false;                       // draws editor markers
    // The pointer as the game asks for it: held in the window (the window
    // backend's relative mouse mode) and shown or hidden. Headless runs only
    // record it, for the dump.
    bool pointerLocked = false;
    bool pointerVisible = true;
    // Set by the window backend: really opens links in the system browser.
    std::function<void(const std::string&)> urlOpener;

    Vec2 screenSize() const { return {float(screenWidth), float(screenHeight)}; }
    void quit() { quitRequested = true; }
    void lockPointer(bool locked) { pointerLocked = locked; }
    void showPointer(bool visible) { pointerVisible = visible; }
    void openUrl(const std::string& url);
};

App& app();

// A file:// link to a local file, for the system browser to open.
std::string fileUrl(const std::filesystem::path& file);

}  // namespace engine
