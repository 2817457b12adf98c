// Frame time. Frame duration, game clock and the fixed step are game time,
// which the game-speed factor scales (0 stops it); real time is not scaled.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;                    // this frame, game time, seconds
    float unscaledDeltaTime = 0;            // this frame, real seconds
    double time = 0;                        // game clock, seconds since start-up
    double timeSinceLevelLoad = 0;          // game clock, seconds since the scene was loaded
    double realtimeSinceStartup = 0;        // real seconds since start-up
    float timeScale = 1;                    // game-speed factor, >= 0
    // The player is away (window unfocused or minimised, app in the
    // background): game time stands still whatever timeScale says, and
    // timeScale is left as the game set it for when the player is back.
    bool held = false;
    float fixedDeltaTime = 0.02f;           // physics step, game time
    float maximumDeltaTime = 1.0f / 3.0f;   // longer frames are cut to this
    int maxFixedStepsPerFrame = 8;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;               // true while physics callbacks run
};

// The running engine's clock.
Time& time();

}  // namespace engine
