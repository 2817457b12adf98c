// A record that keeps its first entries and a ring of its latest, counting
// those dropped in between: a long run's start (loading, set-up) and what led
// to its end stay, and the record never grows past first + latest entries.
#pragma once
#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class FirstAndLatest {
public:
    FirstAndLatest(std::size_t first, std::size_t latest) : firstCap_(first), latestCap_(latest) {
        assert(latest > 0 && "the ring must hold the latest entry");
    }

    // The slot the next entry goes to; a full ring gives up its oldest entry.
    T& next() {
        if (first_.size() < firstCap_) return first_.emplace_back();
        if (latest_.size() < latestCap_) return latest_.emplace_back();
        T& reused = latest_[oldest_];
        oldest_ = (oldest_ + 1) % latestCap_;
        ++dropped_;
        return reused;
    }
    void add(const T& entry) { next() = entry; }

    // The kept entries, oldest first: the first ones, then the latest ones.
    std::vector<T> entries() const {
        std::vector<T> out;
        out.reserve(first_.size() + latest_.size());
        out.insert(out.end(), first_.begin(), first_.end());
        for (std::size_t k = 0; k < latest_.size(); ++k) out.push_back(latest_[(oldest_ + k) % latest_.size()]);
        return out;
    }
    // How many entries were written between the first kept and the latest kept.
    std::size_t dropped() const { return dropped_; }
    void clear() {
        first_.clear();
        latest_.clear();
        oldest_ = dropped_ = 0;
    }

private:
    std::size_t firstCap_, latestCap_;
    std::vector<T> first_, latest_;
    std::size_t oldest_ = 0;  // where the ring starts once it is full
    std::size_t dropped_ = 0;
};

}  // namespace engine
