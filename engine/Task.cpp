/*
 * Runs coroutine tasks for behaviours. A wait stores its wake time in the task's promise and
 * suspends; resumeDue compares that with the matching clock and goes on, or destroys the frame
 * once the task is done or its owner is gone. Tasks owns each handle it has taken from a Task.
 */
#include "engine/Task.h"

#include <cassert>

#include "engine/Objects.h"
#include "engine/Time.h"

namespace engine {

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
    assert(h.promise().clock && "a task waits only once its engine runs it");
    // An absolute time: a 0.5 s wait begun at 10.0 goes on in the first resumeDue whose game time
    // is at least 10.5.
    h.promise().wakeAt = h.promise().clock->time + double(seconds);
    h.promise().realTime = false;
}

void WaitRealSeconds::await_suspend(Task::Handle h) const noexcept {
    assert(h.promise().clock && "a task waits only once its engine runs it");
    h.promise().wakeAt = h.promise().clock->realtimeSinceStartup + double(seconds);
    h.promise().realTime = true;
}

Tasks::~Tasks() { clear(); }

void Tasks::start(ObjectRef owner, std::uint32_t serial, Task task) {
    Task::Handle h = task.release();
    if (!h) return;
    // Must precede the first resume, because a wait in the first step reads the clock.
    h.promise().clock = &clock_;
    // A task runs its first step at once, up to its first wait.
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    (resuming_ ? incoming_ : running_).push_back({owner, serial, h});
}

bool Tasks::ownerAlive(const Running& r) const {
    GameObject* o = objects_.resolve(r.owner);
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return false;
    // The object can outlive the behaviour, so the owner is matched by serial among its
    // components.
    for (const auto& c : o->components())
        if (c->serial() == r.serial) return !c->isRemoved();
    return false;
}

void Tasks::resumeDue(double gameTime, double realTime) {
    // A resumed task may start others; they go to incoming_, so running_ is not reallocated during
    // the loop and they are first looked at next time.
    resuming_ = true;
    // Survivors are packed to the front in their old order, and the tail is cut off afterwards.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running r = running_[i];
        bool finished = !ownerAlive(r);
        if (!finished) {
            const auto& p = r.handle.promise();
            if ((p.realTime ? realTime : gameTime) >= p.wakeAt) {
                r.handle.resume();
                finished = r.handle.done();
            }
        }
        if (finished) r.handle.destroy();
        else running_[kept++] = r;
    }
    running_.resize(kept);
    resuming_ = false;
    for (auto& r : incoming_) running_.push_back(r);
    incoming_.clear();
}

void Tasks::clear() {
    for (auto& r : running_) r.handle.destroy();
    for (auto& r : incoming_) r.handle.destroy();
    running_.clear();
    incoming_.clear();
}

}  // namespace engine
