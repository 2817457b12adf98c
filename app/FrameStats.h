// Frame-time figures for --stats: mean, median, 99th percentile and worst,
// for the whole frame and each phase.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app {

class FrameStats {
public:
    FrameStats() { frames_.reserve(1 << 16); }
    void add(const engine::FrameTiming& t) { frames_.push_back(t); }
    std::string report(std::int64_t frameCount) const;

private:
    std::vector<engine::FrameTiming> frames_;
};

}  // namespace app
