// Delayed tasks written as coroutines: a task waits game time with
// `co_await waitSeconds(0.3f)` and goes on between frames. Every task belongs
// to a behaviour and ends, without its remaining steps, when that
// behaviour's object is deactivated or destroyed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Objects;
struct Time;

class Task {
public:
    struct promise_type {
        const Time* clock = nullptr;  // the clock of the engine running it, set as it starts
        double wakeAt = 0;          // game time at which to go on
        bool realTime = false;      // wakeAt counts real time instead
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() { reset(); }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Waits this many seconds of game time (it stands still while the game speed is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return {s}; }

// Waits real seconds, whatever the game speed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitRealSeconds waitRealSeconds(float s) { return {s}; }

class Behaviour;

// The engine's list of running tasks, resumed once per frame after Update.
// Owners are looked up in the engine's scene graph; waits count on its clock.
class Tasks {
public:
    Tasks(const Objects& objects, const Time& clock) : objects_(objects), clock_(clock) {}
    ~Tasks();
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;
    void start(ObjectRef owner, std::uint32_t ownerSerial, Task task);
    void resumeDue(double gameTime, double realTime);
    void clear();
    std::size_t count() const { return running_.size(); }

private:
    struct Running {
        ObjectRef owner;
        std::uint32_t serial;
        Task::Handle handle;
    };
    bool ownerAlive(const Running& r) const;

    const Objects& objects_;
    const Time& clock_;
    std::vector<Running> running_;
    std::vector<Running> incoming_;
    bool resuming_ = false;
};

Tasks& tasks();

}  // namespace engine
