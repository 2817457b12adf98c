// Scene objects: name, tag, layer, active flag, transform and an ordered
// list of components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class ClassInfo;
class Engine;
class Objects;

// While one of these lives, nothing moves a transform or changes a parent
// (the physics world reading every collider's placement before a step or a
// ray cast): each transform checks its placement against its parent chain
// once in that span and answers from that check afterwards, instead of
// walking the chain on every ask. Spans may nest; the outermost one counts.
class PlacementsHeld {
public:
    PlacementsHeld();
    ~PlacementsHeld();
    PlacementsHeld(const PlacementsHeld&) = delete;
    PlacementsHeld& operator=(const PlacementsHeld&) = delete;
    // The current span's number, or 0 outside every span.
    static std::uint64_t span();
};

// Position, rotation and scale relative to the parent, with world-space views.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const;                 // world rotation, degrees 0..360
    void setEulerAngles(Vec3 degrees);

    Vec3 forward() const;                     // +z turned by the world rotation
    Vec3 right() const;
    Vec3 up() const;
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    // Changes whenever the world placement may have (this transform's or a
    // parent's local placement, or the parent itself): while it stays the
    // same, so do position, rotation and scale, to the bit.
    std::uint64_t placementVersion() const { return world().version; }

    void rotateAboutOwnVertical(float degrees);  // about the object's own up axis
    void lookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});

    GameObject* parent() const;
    // Keeps the world placement unless told otherwise.
    void setParent(GameObject* newParent, bool keepWorldPlacement = true);
    const std::vector<ObjectRef>& children() const { return children_; }
    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    friend class Objects;
    // The world matrix, rotation and scale of the last call and what they were built from: scenery
    // is asked for it several times a frame (every physics sync, every ray
    // cast, the view) and seldom moves. Rebuilt, by the same products in the
    // same order, only when this placement or a parent's world matrix changed.
    struct WorldCache {
        Vec3 position{0}, scale{0};
        Quat rotation{0, 0, 0, 0};
        ObjectRef parent;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;   // counts rebuilds, so children see a change
        std::uint64_t checkedInSpan = 0;   // the PlacementsHeld span it was last checked in
        bool valid = false;
        Mat4 local{1.0f}, world{1.0f};
        Quat worldRotation{1, 0, 0, 0};
        Vec3 worldScale{1};
    };
    const WorldCache& world() const;   // brought up to date first
    GameObject& owner_;
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    mutable WorldCache cache_;
};

class GameObject {
public:
    GameObject(std::string name, ObjectRef self, Objects& store);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;                             // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    ObjectRef ref() const { return self_; }
    // The scene graph this object lives in, and the engine that owns it.
    Objects& objects() const { return store_; }
    Engine& engine() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool isDestroyed() const { return destroyPending_; }   // destroyed this frame, gone at its end
    bool survivesLoads() const { return survivesLoads_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->removePending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of exactly class T (not of a class derived from it):
    // a pointer comparison instead of a dynamic_cast, for the lookups the
    // engine makes several times a frame on classes nothing derives from.
    template <class T>
    T* getComponentOfClass() const {
        const ClassInfo& wanted = T::staticClassInfo();
        for (const auto& c : components_)
            if (!c->removePending_ && &c->classInfo() == &wanted) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->removePending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren() const;
    // Adds a component; when the object is active its Awake runs before this returns.
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(T::staticClassInfo()));
    }
    Component* addComponent(const ClassInfo& cls);
    // Builds a component without waking it (scene building wakes all at the end).
    Component* attachComponent(std::unique_ptr<Component> component);

private:
    friend class Objects;
    friend class Transform;
    GameObject* resolveChild(ObjectRef child) const;
    Transform transform_;
    ObjectRef self_;
    Objects& store_;
    bool active_ = true;
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeVersion_ = 0;   // the hierarchy version activeInHierarchy_ was found at
    bool destroyPending_ = false;
    bool survivesLoads_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (ObjectRef c : transform_.children())
        if (GameObject* child = resolveChild(c))
            if (T* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
Ref<T> refTo(T* component) {
    if (!component) return {};
    return Ref<T>{component->gameObject().ref(), component->serial()};
}

}  // namespace engine
