/*
 * Creates, finds, activates and destroys the objects of a scene graph. Each object sits in a slot
 * addressed by index and generation, while order_ keeps creation order for searches and sweeps.
 * destroy only marks and queues, leaving callbacks and freeing to flushDestroyed; clearScene and
 * clearAll free their objects at once. Since callbacks can change the scene midway, the walks here
 * tend to hold handles and resolve them again just before use.
 */
#include "engine/Objects.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"

namespace engine {

namespace {
Objects* g_current = nullptr;
std::uint32_t g_serials = 0;
std::uint32_t g_generations = 0;
// Skips zero when the counter wraps round. The counter is shared by the stores, so equal slot
// indices in two stores normally carry different generations.
std::uint32_t nextGeneration() {
    if (++g_generations == 0) ++g_generations;
    return g_generations;
}
}  // namespace

std::uint32_t Objects::nextSerial() { return ++g_serials; }

// Accepts {"$handle": [index, generation]} with two unsigned integers, and leaves out untouched on
// failure. Whether the handle still resolves is not checked.
bool readHandle(const Json& j, ObjectRef& out) {
    if (!j.is_object() || !j.contains("$handle")) return false;
    const Json& h = j["$handle"];
    if (!h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || !h[1].is_number_unsigned()) return false;
    out = {h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>()};
    return true;
}

Objects::Objects(Engine& owner) : owner_(owner) {
    slots_.reserve(1024);
    order_.reserve(1024);
    // The first store becomes current by itself; a later one needs makeCurrent while another is
    // current.
    if (!g_current) g_current = this;
}

Objects::~Objects() {
    // Runs while this store may still be the current one, so that handles used in OnDestroy can
    // resolve.
    clearAll();
    if (g_current == this) g_current = nullptr;
}

Objects* Objects::current() { return g_current; }
void Objects::makeCurrent() { g_current = this; }

GameObject& Objects::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // The slot already got a new generation when its last object was freed, so handles to that
        // object do not match the new one.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.push_back({nullptr, nextGeneration()});
    }
    Slot& slot = slots_[index];
    auto* object = new GameObject(std::move(name), ObjectRef{index, slot.generation}, *this);
    slot.object = object;
    order_.push_back(object);
    behaviourSetChanged();
    // The local placement stays at its defaults, so a new child starts exactly at its parent's
    // placement.
    if (parent) object->transform().setParent(parent, false);
    return *object;
}

// Searches in creation order, so the oldest active match wins. An object that destroy has marked
// can still be found until it is freed.
GameObject* Objects::find(std::string_view name) const {
    for (GameObject* o : order_)
        if (o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Objects::findWithTag(std::string_view tag) const {
    for (GameObject* o : order_)
        if (o->tag == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Objects::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_)
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

void Objects::destroy(GameObject& object) {
    assert(&object.objects() == this && "destroying another scene graph's object");
    // Keeps an object from being queued twice, for instance when a child was destroyed before its
    // parent.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjects_.push_back(object.ref());
    // Children go with their parent.
    for (ObjectRef c : object.transform().children())
        if (GameObject* child = resolve(c)) destroy(*child);
}

void Objects::destroy(Component& component) {
    assert(&component.gameObject().objects() == this && "destroying another scene graph's component");
    if (component.removePending_) return;
    component.removePending_ = true;
    behaviourSetChanged();
    // Queued by handle and serial, not by pointer, because the object or component may be gone by
    // the time the queue is flushed.
    pendingComponents_.push_back({component.gameObject().ref(), component.serial()});
}

void Objects::flushDestroyed() {
    // Components first: their objects may stay.
    while (!pendingComponents_.empty()) {
        // Taken out of the member first, so callbacks can queue more without disturbing this walk;
        // the outer loop handles those in the same flush.
        auto pending = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (const auto& entry : pending) {
            const std::uint32_t serial = entry.second;  // a plain variable: lambdas may capture it under every compiler
            GameObject* o = resolve(entry.first);
            if (!o) continue;
            auto& list = o->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c->serial() == serial; });
            if (it == list.end()) continue;
            if (auto* b = (*it)->asBehaviour(); b && b->awoken_) b->OnDestroy();
            (*it)->onDetaching();
            list.erase(std::find_if(list.begin(), list.end(), [&](auto& c) { return c->serial() == serial; }));
        }
    }
    while (!pendingObjects_.empty()) {
        // Children were queued after their parent and are freed along with it, so their own
        // entries then resolve to nothing and are skipped.
        auto pending = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (ObjectRef ref : pending)
            if (GameObject* o = resolve(ref)) destroyNow(*o);
    }
}

void Objects::destroyNow(GameObject& object) {
    // Children before the parent, so nothing points at a freed parent.
    std::vector<ObjectRef> kids = object.transform().children();
    for (ObjectRef c : kids)
        if (GameObject* child = resolve(c)) destroyNow(*child);
    // OnDestroy runs on the whole object before the first onDetaching, so a behaviour can still
    // use its siblings. One that was not awoken gets no OnDestroy.
    for (auto& c : object.components_)
        if (auto* b = c->asBehaviour(); b && b->awoken_) b->OnDestroy();
    for (auto& c : object.components_) c->onDetaching();
    if (GameObject* p = object.transform().parent()) {
        auto& siblings = p->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.ref()), siblings.end());
    }
    hierarchyChanged();
    const ObjectRef ref = object.ref();
    Slot& slot = slots_[ref.index];
    // The slot is emptied before the components are freed, so handles to this object stop
    // resolving before their destructors run.
    slot.object = nullptr;
    slot.generation = nextGeneration();
    freeSlots_.push_back(ref.index);
    order_.erase(std::remove(order_.begin(), order_.end(), &object), order_.end());
    object.components_.clear();
    delete &object;
}

void Objects::markSurvivesLoads(GameObject& object) {
    // Only whole trees survive: mark the root.
    GameObject* root = &object;
    while (GameObject* p = root->transform().parent()) root = p;
    root->survivesLoads_ = true;
}

void Objects::clearScene() {
    std::vector<ObjectRef> doomed;
    for (GameObject* o : order_) {
        GameObject* root = o;
        while (GameObject* p = root->transform().parent()) root = p;
        // Only roots are collected, since destroyNow takes their subtrees along.
        if (!root->survivesLoads_ && !o->transform().parent()) doomed.push_back(o->ref());
    }
    for (ObjectRef r : doomed)
        if (GameObject* o = resolve(r)) destroyNow(*o);
    // Survivors already marked for destruction stay queued for the next flush; entries for freed
    // objects go.
    pendingObjects_.erase(std::remove_if(pendingObjects_.begin(), pendingObjects_.end(), [&](ObjectRef r) { return !resolve(r); }),
                          pendingObjects_.end());
}

void Objects::clearAll() {
    std::vector<ObjectRef> roots;
    for (GameObject* o : order_)
        if (!o->transform().parent()) roots.push_back(o->ref());
    for (ObjectRef r : roots)
        if (GameObject* o = resolve(r)) destroyNow(*o);
    pendingObjects_.clear();
    pendingComponents_.clear();
}

void Objects::wake(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    // Index loop: an Awake may add components or children.
    for (std::size_t i = 0; i < root.components_.size(); ++i)
        if (auto* b = root.components_[i]->asBehaviour(); b && !b->awoken_) {
            // Set first, so that a nested wake of this object skips the behaviour.
            b->awoken_ = true;
            behaviourSetChanged();
            b->Awake();
        }
    // Copied after the components have woken, so children added by an Awake are included, and a
    // parent wakes before its children.
    std::vector<ObjectRef> kids = root.transform().children();
    for (ObjectRef c : kids)
        if (GameObject* child = resolve(c)) wake(*child);
}

void Objects::notifyActive(GameObject& root, bool active) {
    if (!root.active_) return;  // an inactive child stays inactive either way
    for (std::size_t i = 0; i < root.components_.size(); ++i) root.components_[i]->onActiveChanged(active);
    std::vector<ObjectRef> kids = root.transform().children();
    for (ObjectRef c : kids)
        if (GameObject* child = resolve(c)) notifyActive(*child, active);
}

void Objects::setActiveFlag(GameObject& object, bool active) {
    object.active_ = active;
    hierarchyChanged();
}

void Objects::setActive(GameObject& object, bool active) {
    if (object.active_ == active) return;
    // Under an inactive parent the flag changes but the effective state is false before and after,
    // so nobody is notified.
    const bool wasActive = object.activeInHierarchy();
    setActiveFlag(object, active);
    const bool nowActive = object.activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        // Components hear of the activation before behaviours waking for the first time get their
        // Awake.
        notifyActive(object, true);
        wake(object);
    } else {
        // notifyActive stops at an object whose flag is off, so the flag goes back on for the
        // walk. During these callbacks activeInHierarchy therefore still answers true.
        setActiveFlag(object, true);  // walk the subtree as it was
        notifyActive(object, false);
        setActiveFlag(object, false);
    }
}

}  // namespace engine
