// Frame-time figures for --stats: mean, median, 99th percentile and worst,
// for the whole frame and each phase. Kept in a fixed size however long the
// run: per phase a histogram of buckets 1% apart (so the median and the
// percentile are within half a percent), with the exact sum and worst.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace app {

class TimeHistogram {
public:
    void add(double seconds);
    std::int64_t count() const { return count_; }
    double mean() const { return count_ ? sum_ / double(count_) : 0; }
    double worst() const { return worst_; }
    // The time below which a share `q` (0..1) of the samples lie, to the bucket's precision.
    double quantile(double q) const;

    static constexpr double kSmallest = 1e-6;  // seconds; anything quicker shares the first bucket
    static constexpr double kGrowth = 1.01;    // each bucket 1% wider than the one before
    static constexpr std::size_t kBuckets = 1900;  // reaching past 100 s; slower frames share the last

private:
    static std::size_t bucketOf(double seconds);
    std::array<std::int64_t, kBuckets> counts_{};
    std::int64_t count_ = 0;
    double sum_ = 0, worst_ = 0;
};

class FrameStats {
public:
    void add(const engine::FrameTiming& t);
    std::string report(std::int64_t frameCount) const;

private:
    TimeHistogram total_, physics_, behaviours_, render_, gui_;
};

}  // namespace app
