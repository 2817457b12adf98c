// Handles to scene objects and components. A handle never dangles: once its
// target is destroyed it reads as "none" (a slot index plus a generation).
#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class Component;

struct ObjectRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    GameObject* get() const;       // nullptr once the object is gone
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef&) const = default;
};

// A typed handle to one component on one object.
template <class T>
struct Ref {
    ObjectRef object;
    std::uint32_t serial = 0;      // the component's engine-wide serial

    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref&) const = default;
};

}  // namespace engine
