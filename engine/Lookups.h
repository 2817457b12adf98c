// Lookups for behaviours: objects by name, tag and kind, destruction and the
// objects that survive scene loads. The lookups search the running engine's
// scene graph; destroy and dontDestroyOnLoad act on the object's own.
#pragma once
#include <string_view>
#include <vector>

#include "engine/Objects.h"

namespace engine {

// The running engine's scene graph. Inside a behaviour this is hidden by
// Component::objects(), its own object's scene graph, which is the same one.
Objects& objects();

// Active objects only, first in creation order; nullptr or empty when none.
GameObject* find(std::string_view name);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
template <class T>
T* findObjectOfType() {
    return objects().findOfType<T>();
}
template <class T>
std::vector<T*> findObjectsOfType() {
    return objects().findAllOfType<T>();
}

// Gone at the end of the frame (see Objects::destroy).
void destroy(GameObject& object);
void destroy(Component& component);
// The object's whole tree stays through scene loads.
void dontDestroyOnLoad(GameObject& object);

}  // namespace engine
