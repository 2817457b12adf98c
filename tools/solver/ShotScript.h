// A hole's replay script written shot by shot with the touch controls alone:
// the turning stick held fully left or right for some frames, then the shot
// button pressed twice, the charge climbing in between.
#pragma once
#include <cstdint>
#include <string>

#include "tools/solver/HeadlessRun.h"

namespace solver {

// One shot: frames of full turn (negative: left) and frames of charge.
struct Shot {
    int turnFrames = 0;
    int chargeFrames = 0;
};

// The charge climbs 9 a second from 0 to 18 and then falls: a shot charged
// for fewer frames than a climb always strikes on a rising charge, so the
// next shot's charge climbs from 0 again.
constexpr int kFramesPerSecond = 60;
constexpr int kMaxChargeFrames = 2 * kFramesPerSecond - 1;
constexpr float kChargePerSecond = 9.0f;
constexpr float kDegreesPerTurnFrame = 1.5f;

class ShotScript {
public:
    explicit ShotScript(const Controls& controls);

    // The help screen's "Start" tapped, when the level shows one.
    void startTheHole();
    // The first frame at which the next shot may begin.
    std::int64_t nextFrame() const { return next_; }
    void restAt(std::int64_t frame) { next_ = frame; }

    // The script with this shot appended at nextFrame(), with a comment.
    std::string with(const Shot& shot, const std::string& comment) const;
    void add(const Shot& shot, const std::string& comment) { body_ = with(shot, comment).substr(header().size()); }
    std::string text() const { return header() + body_; }

private:
    std::string header() const;

    Controls controls_;
    std::string body_;
    std::int64_t next_ = 10;
};

}  // namespace solver
