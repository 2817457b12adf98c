#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace app {

namespace {
struct Figures {
    double mean = 0, median = 0, p99 = 0, worst = 0;
};
Figures figures(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    for (double x : v) f.mean += x;
    f.mean /= double(v.size());
    f.median = v[v.size() / 2];
    f.p99 = v[std::min(v.size() - 1, std::size_t(double(v.size()) * 0.99))];
    f.worst = v.back();
    return f;
}
}  // namespace

std::string FrameStats::report(std::int64_t frameCount) const {
    std::string out = "frames " + std::to_string(frameCount) + "\n";
    out += "phase        mean_ms  median_ms  p99_ms  worst_ms\n";
    const std::pair<const char*, std::function<double(const engine::FrameTiming&)>> phases[] = {
        {"frame", [](const auto& t) { return t.total; }},
        {"physics", [](const auto& t) { return t.physics; }},
        {"behaviours", [](const auto& t) { return t.behaviours; }},
        {"rendering", [](const auto& t) { return t.render; }},
        {"gui", [](const auto& t) { return t.gui; }},
    };
    for (const auto& [name, pick] : phases) {
        std::vector<double> v;
        v.reserve(frames_.size());
        for (const auto& t : frames_) v.push_back(pick(t) * 1000.0);
        const Figures f = figures(std::move(v));
        char line[160];
        std::snprintf(line, sizeof line, "%-11s %8.3f %10.3f %7.3f %9.3f\n", name, f.mean, f.median, f.p99, f.worst);
        out += line;
    }
    return out;
}

}  // namespace app
