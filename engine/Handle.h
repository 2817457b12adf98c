// Handles to scene objects and components. A handle never dangles: once its
// target is destroyed it reads as "none" (a slot index plus a generation).
//
// A handle is a plain value (it is copied into editor fields and written into
// clones), so it does not carry its store: get() resolves it against the
// running engine's scene graph (Objects::current()). Generations count across
// every engine of the process, so a handle kept from another engine reads as
// "none" rather than naming a stranger. Engine code that has an object at hand
// resolves through that object's own store (Objects::resolve) instead.
//
// Dereferencing a handle that reads "none" is a programmer error: -> asserts
// in debug builds. Test it with get() or its bool first.
#pragma once
#include <cassert>
#include <cstdint>

namespace engine {

class GameObject;
class Component;

struct ObjectRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    GameObject* get() const;       // nullptr once the object is gone
    GameObject* operator->() const {
        GameObject* object = get();
        assert(object && "-> on an object handle that reads none");
        return object;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef&) const = default;
};

// A typed handle to one component on one object.
template <class T>
struct Ref {
    ObjectRef object;
    std::uint32_t serial = 0;      // the component's engine-wide serial

    T* get() const;
    T* operator->() const {
        T* component = get();
        assert(component && "-> on a component handle that reads none");
        return component;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref&) const = default;
};

}  // namespace engine
