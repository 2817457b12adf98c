// What must hold after every frame of the monkey's play, whatever it pressed:
// no error line, shots never below zero, no loading screen up for more than
// two seconds, exactly one music player once the scene has set up, and every
// transform and body velocity a finite number.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bench {

class FrameInvariants {
public:
    static constexpr double kLongestLoadingSeconds = 2;
    // Frames a fresh scene has to make its music player (the first screen
    // makes one on its first frames when none survived the load).
    static constexpr int kMusicSetUpFrames = 2;

    // Takes the log's errors as they are written (and echoes nothing).
    FrameInvariants();
    ~FrameInvariants();
    FrameInvariants(const FrameInvariants&) = delete;
    FrameInvariants& operator=(const FrameInvariants&) = delete;

    // What went wrong in the frame just run, a line each.
    std::vector<std::string> check(const engine::Engine& e);

private:
    void noticeLoads(const engine::Engine& e);
    void checkShots(std::vector<std::string>& faults) const;
    void checkLoading(const engine::Engine& e, std::vector<std::string>& faults);
    void checkMusic(const engine::Engine& e, std::vector<std::string>& faults) const;
    static void checkNumbers(const engine::Engine& e, std::vector<std::string>& faults);

    std::vector<std::string> errors_;   // error lines since the last check
    double loadingFor_ = 0;             // seconds the loading screen has been up
    int framesSinceLoad_ = 0;
    std::string scene_;                 // game and scene of the last frame
    double sinceLoad_ = 0;              // its clock since the load
};

}  // namespace bench
