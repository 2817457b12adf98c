// --stats figures from fixed-size histograms: within a percent of the exact
// figures a sorted list of every frame would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/FrameStats.h"

namespace {

// Takes the values by copy, since sorting in place would reorder the caller's list. The index is
// size times q cut to a whole number, so 1000 values at 0.5 give index 500; the cap at the last
// index keeps a q of 1 inside the list.
double exactQuantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * q))];
}

TEST(FrameStatsTest, FiguresMatchTheExactOnesToAPercent) {
    const struct {
        const char* what;
        int count;
        std::function<double(int)> seconds;  // of frame i
    } cases[] = {
        {"steady 60 fps", 1000, [](int) { return 1.0 / 60.0; }},
        {"even spread from 1 to 100 ms", 10000, [](int i) { return 0.001 + 0.099 * double(i % 997) / 996.0; }},
        {"one spike of 2 s in 10,000", 10000, [](int i) { return i == 5000 ? 2.0 : 0.004 + 0.0001 * double(i % 7); }},
        {"microsecond phases", 500, [](int i) { return 2e-6 * double(1 + i % 5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::TimeHistogram h;
        std::vector<double> all;
        for (int i = 0; i < c.count; ++i) {
            // The time function runs twice for a frame, so it has to depend on i alone, or the
            // histogram and the exact list would differ.
            h.add(c.seconds(i));
            all.push_back(c.seconds(i));
        }
        EXPECT_EQ(h.count(), c.count);
        EXPECT_DOUBLE_EQ(h.worst(), *std::max_element(all.begin(), all.end()));
        double sum = 0;
        for (double x : all) sum += x;
        EXPECT_NEAR(h.mean(), sum / double(all.size()), 1e-12);
        // The lone 2 s spike sorts to index 9999, past index 5000 for the median and 9900 for
        // 0.99, so just the worst and the mean show it.
        for (const double q : {0.5, 0.99}) {
            const double exact = exactQuantile(all, q);
            EXPECT_NEAR(h.quantile(q), exact, exact * 0.01) << "quantile " << q;
        }
    }
}

TEST(FrameStatsTest, NoFramesGiveZeros) {
    const app::TimeHistogram h;
    // An empty histogram has nothing to divide by or look up, yet must give plain zeros.
    EXPECT_EQ(h.quantile(0.5), 0);
    EXPECT_EQ(h.mean(), 0);
    EXPECT_NE(app::FrameStats().report(0).find("frames 0"), std::string::npos);
}

}  // namespace
