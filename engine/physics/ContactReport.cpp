/*
 * Looks up whether a pair touched on the previous step, and hands queued contact calls to the
 * receivers' behaviours. The lookup is a binary search over records sorted by key. Delivery
 * remembers behaviours by serial and finds both objects and each behaviour afresh before running
 * it, because a callback may change them.
 */
#include "engine/physics/ContactReport.h"

#include "engine/Object.h"

namespace engine {

bool PairTracker::touchedBefore(std::uint64_t key) const {
    // Needs before_ in key order; PairTracker::finish sorts now_ before swapping it in.
    auto it = std::lower_bound(before_.begin(), before_.end(), key, [](const PairRecord& r, std::uint64_t k) { return r.key < k; });
    return it != before_.end() && it->key == key;
}

namespace {

Behaviour* findBehaviour(GameObject& o, std::uint32_t serial) {
    for (const auto& c : o.components())
        if (c->serial() == serial) return c->asBehaviour();
    return nullptr;
}

void run(Behaviour& b, ContactCall kind, GameObject& other) {
    switch (kind) {
    case ContactCall::TriggerEnter: b.OnTriggerEnter(other); break;
    case ContactCall::TriggerStay: b.OnTriggerStay(other); break;
    case ContactCall::CollisionEnter: b.OnCollisionEnter(other); break;
    }
}

}  // namespace

void deliverCalls(const std::vector<PendingCall>& calls, std::vector<std::uint32_t>& serials) {
    for (const PendingCall& call : calls) {
        GameObject* to = call.receiver.get();
        if (!to || to->isDestroyed() || !to->activeInHierarchy()) continue;
        // The receivers as they were when the call began: components added by
        // a callback wait for the next step.
        serials.clear();
        for (const auto& c : to->components())
            if (c->asBehaviour()) serials.push_back(c->serial());
        for (std::uint32_t serial : serials) {
            to = call.receiver.get();
            GameObject* other = call.other.get();
            // An unusable receiver or a missing other object ends this call, whereas an unusable
            // behaviour just below is passed over and the rest still run.
            if (!to || !other || to->isDestroyed() || !to->activeInHierarchy()) break;
            Behaviour* b = findBehaviour(*to, serial);
            if (!b || b->isRemoved() || !b->awoken() || !b->enabled()) continue;
            run(*b, call.kind, *other);
        }
    }
}

}  // namespace engine
