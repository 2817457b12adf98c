// The scene graph: every live object, lookups by name, tag and kind, clones,
// end-of-frame destruction and the objects that survive scene loads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class Template;

class Objects {
public:
    explicit Objects(Engine& owner);
    ~Objects();
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    // The engine this scene graph belongs to; its objects reach their
    // services through it.
    Engine& engine() const { return owner_; }

    // The store that a bare handle (ObjectRef::get) resolves against: the
    // running engine's. Code that has an object at hand resolves through
    // that object's own store instead.
    static Objects* current();
    void makeCurrent();

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Inline: every parent step of a transform and every handle goes through it.
    GameObject* resolve(ObjectRef ref) const {
        if (ref.generation == 0 || ref.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[ref.index];
        return s.generation == ref.generation ? s.object : nullptr;
    }

    // Lookups see active objects only, in creation order; an object destroyed
    // this frame is still found until the frame ends.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findOfType() const {
        for (GameObject* o : order_)
            if (o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // findOfType for a class nothing derives from (see getComponentOfClass).
    template <class T>
    T* findOfClass() const {
        for (GameObject* o : order_)
            if (o->activeInHierarchy())
                if (T* t = o->getComponentOfClass<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        std::vector<T*> out;
        for (GameObject* o : order_)
            if (o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

    // Every live object in creation order (including inactive ones).
    const std::vector<GameObject*>& all() const { return order_; }

    // Destroy takes effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void flushDestroyed();
    void markSurvivesLoads(GameObject& object);
    // Destroys, at once, every object not marked to survive loads.
    void clearScene();
    void clearAll();

    // Awake for every not-yet-woken behaviour in the subtree, if it is active.
    void wake(GameObject& root);
    void setActive(GameObject& object, bool active);

    // Serials and generations count across every engine of the process, so a
    // handle kept from an earlier engine (a test's) never names a new object.
    static std::uint32_t nextSerial();

    // Counts changes of any object's active flag or parent, so an object can
    // keep its active-in-hierarchy answer until the next one.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    // Counts every change to which behaviours the frame calls: objects made
    // or gone, components added or removed, a behaviour woken, enabled or
    // disabled, and every hierarchy change; the engine keeps its list of
    // behaviours until the next one.
    std::uint64_t behaviourSetVersion() const { return hierarchyVersion_ + behaviourChanges_; }
    void behaviourSetChanged() { ++behaviourChanges_; }

private:
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    void destroyNow(GameObject& object);
    void notifyActive(GameObject& root, bool active);
    void setActiveFlag(GameObject& object, bool active);
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t behaviourChanges_ = 0;

    Engine& owner_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> order_;
    std::vector<ObjectRef> pendingObjects_;
    std::vector<std::pair<ObjectRef, std::uint32_t>> pendingComponents_;
};

}  // namespace engine
