// Which pairs touch on this step and which touched on the last one, so that a
// step can tell a first contact (enter) from a continuing one (stay); and the
// delivery of the resulting calls to behaviours once the step is done.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Behaviour;

// A pair of our physics components, by serial: the same pair always has the same key.
inline std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) { return (std::uint64_t(first) << 32) | second; }

struct PairRecord {
    std::uint64_t key = 0;
    ObjectRef first, second;
};

class PairTracker {
public:
    void add(std::uint64_t key, ObjectRef first, ObjectRef second) { now_.push_back({key, first, second}); }
    bool touchedBefore(std::uint64_t key) const;
    // Sorts and de-duplicates this step's pairs, calls f(record, touchedBefore)
    // for each in key order, then makes them the previous step's pairs.
    template <class F>
    void finish(F&& f) {
        std::sort(now_.begin(), now_.end(), [](const PairRecord& a, const PairRecord& b) { return a.key < b.key; });
        now_.erase(std::unique(now_.begin(), now_.end(), [](const PairRecord& a, const PairRecord& b) { return a.key == b.key; }),
                   now_.end());
        for (const PairRecord& r : now_) f(r, touchedBefore(r.key));
        before_.swap(now_);
        now_.clear();
    }
    void clear() {
        now_.clear();
        before_.clear();
    }

private:
    std::vector<PairRecord> now_, before_;
};

enum class ContactCall { TriggerEnter, TriggerStay, CollisionEnter };

struct PendingCall {
    ContactCall kind;
    ObjectRef receiver, other;
};

// Runs each call on every enabled behaviour of the receiver, re-checking
// before each one, since an earlier callback may deactivate, disable or
// destroy things.
void deliverCalls(const std::vector<PendingCall>& calls, std::vector<std::uint32_t>& serials);

}  // namespace engine
