/*
 * Collects frame durations in histograms with logarithmic buckets and prints them as a table.
 * FrameStats::add files one timing under the whole frame and its four phases. For each of them
 * report takes the mean and the worst from exact figures, and the median and 99th percentile from
 * the bucket counts. Times stay in seconds until they are printed as milliseconds.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

std::size_t TimeHistogram::bucketOf(double seconds) {
    // Written as a negation so that NaN lands in the first bucket too, along with zero and
    // negative times, which have no usable logarithm.
    if (!(seconds > kSmallest)) return 0;
    const double steps = std::log(seconds / kSmallest) / std::log(kGrowth);
    // The 1 makes room for the first bucket: 1 ms is about 694.2 steps above kSmallest and goes
    // into bucket 695.
    return std::min(kBuckets - 1, std::size_t(steps) + 1);
}

void TimeHistogram::add(double seconds) {
    ++counts_[bucketOf(seconds)];
    ++count_;
    sum_ += seconds;
    worst_ = std::max(worst_, seconds);
}

double TimeHistogram::quantile(double q) const {
    if (count_ == 0) return 0;
    // The same sample a sorted list would give at index floor(n q).
    const std::int64_t rank = std::min(count_ - 1, std::int64_t(double(count_) * q));
    // With 10 samples and q = 0.5 the rank is 5, so the walk stops at the bucket that holds the
    // sixth smallest sample.
    std::int64_t below = 0;
    std::size_t i = 0;
    for (; i < kBuckets; ++i) {
        below += counts_[i];
        if (below > rank) break;
    }
    if (i == 0) return std::min(kSmallest, worst_);
    // The bucket's middle on the log scale, never beyond what was seen.
    return std::min(worst_, kSmallest * std::pow(kGrowth, double(i) - 0.5));
}

void FrameStats::add(const engine::FrameTiming& t) {
    total_.add(t.total);
    physics_.add(t.physics);
    behaviours_.add(t.behaviours);
    render_.add(t.render);
    gui_.add(t.gui);
}

std::string FrameStats::report(std::int64_t frameCount) const {
    std::string out = "frames " + std::to_string(frameCount) + "\n";
    out += "phase        mean_ms  median_ms  p99_ms  worst_ms\n";
    const std::pair<const char*, const TimeHistogram*> phases[] = {
        {"frame", &total_}, {"physics", &physics_}, {"behaviours", &behaviours_}, {"rendering", &render_}, {"gui", &gui_},
    };
    for (const auto& [name, h] : phases) {
        char line[160];
        std::snprintf(line, sizeof line, "%-11s %8.3f %10.3f %7.3f %9.3f\n", name, h->mean() * 1000.0, h->quantile(0.5) * 1000.0,
                      h->quantile(0.99) * 1000.0, h->worst() * 1000.0);
        out += line;
    }
    return out;
}

}  // namespace app
