// Components and behaviours. A behaviour receives the engine's lifecycle calls:
// Awake when created, Start before its first frame, Update every frame,
// LateUpdate after all updates, OnGUI on every GUI pass, physics callbacks in
// the fixed steps, OnLevelLoaded after a scene has loaded, OnDestroy at the end.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

class Behaviour;
class Engine;
class GameObject;
class Objects;
class Transform;
class Task;

class Component {
public:
    virtual ~Component() = default;
    virtual const ClassInfo& classInfo() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The scene graph and the engine this component's object belongs to.
    Objects& objects() const;
    Engine& engine() const;
    std::uint32_t serial() const { return serial_; }
    bool isRemoved() const { return removePending_; }
    // The engine sorts behaviours from plain components several times a
    // frame; a flag set by Behaviour's constructor spares it a dynamic_cast each.
    Behaviour* asBehaviour();
    const Behaviour* asBehaviour() const;

    // Engine-side hooks for components that keep outside state (physics
    // bodies, audio channels): attached to a live object, about to go.
    virtual void onAttached() {}
    virtual void onDetaching() {}
    // The object's active-in-hierarchy state changed.
    virtual void onActiveChanged(bool /*active*/) {}

private:
    friend class GameObject;
    friend class Objects;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    std::uint32_t serial_ = 0;
    bool removePending_ = false;
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Runs lifecycle calls only when enabled and on an active object.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(GameObject& /*other*/) {}
    virtual void OnLevelLoaded(int /*buildIndex*/) {}
    virtual void OnDestroy() {}
    // Editor markers, drawn with engine::gizmos() (engine/Gizmos.h). There is
    // no scene editor: the engine calls this after LateUpdate, and only in the
    // debug view.
    virtual void OnDrawGizmos() {}
    // Work that only decides how the frame looks, after LateUpdate and just
    // before the scene is drawn. A frame that draws nothing (headless: tests,
    // the solver) skips it, so nothing the game plays by may be set here.
    virtual void OnPreRender() {}

    // A delayed task owned by this behaviour: it ends, without its remaining
    // steps, when this behaviour's object is deactivated or destroyed.
    void startTask(Task task);

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    static void describe(ClassBuilder<Behaviour>&) {}

private:
    friend class Objects;
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

inline Behaviour* Component::asBehaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }
inline const Behaviour* Component::asBehaviour() const { return isBehaviour_ ? static_cast<const Behaviour*>(this) : nullptr; }

// The live component of `object` with this serial; nullptr once either is gone.
Component* componentWithSerial(ObjectRef object, std::uint32_t serial);
// The object's components not removed, in order (empty once it is gone).
std::vector<Component*> liveComponents(ObjectRef object);
bool readHandle(const Json& j, ObjectRef& out);

// Defined here, beside Component, so that every file that declares a
// component reference field also sees what the field's reading needs.
template <class T>
T* Ref<T>::get() const {
    return static_cast<T*>(componentWithSerial(object, serial));
}

// A component reference reads like an object reference; it picks the object's
// first component of the type (or, in a clone, the same one by position).
template <class T>
std::string FieldTraits<Ref<T>>::load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return {};
    const int nth = j.is_object() && j.contains("nth") && j["nth"].is_number_integer() ? j["nth"].get<int>() : 0;
    auto assign = [&v, nth](ObjectRef o) {
        v = {};
        int seen = 0;
        for (Component* c : liveComponents(o))
            if (dynamic_cast<T*>(c) && seen++ == nth) v = Ref<T>{o, c->serial()};
    };
    if (j.is_string()) {
        ctx.deferObjectRef(j.get<std::string>(), assign);
        return {};
    }
    ObjectRef original;
    if (!readHandle(j, original)) return "expected an object name or null, got " + jsonTypeName(j);
    ctx.deferRemap(original, assign);
    return {};
}

}  // namespace engine
