/*
 * Resolves handles, works out world placements and attaches components. World-space reads lean on
 * a cache in each transform that compares its inputs with the current local values and the
 * parent's version, so writing a local field needs no notification. Active state works the other
 * way: it is cached against the store's hierarchy version, so a change of parent or active flag
 * has to be reported to the store. Parents and children are linked by handles that the store
 * resolves.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Objects.h"

namespace engine {

// ---- handles ----------------------------------------------------------------
GameObject* ObjectRef::get() const {
    // A handle carries no link to its store, so it is looked up in whichever one is current, and
    // gives null when there is none.
    Objects* store = Objects::current();
    return store ? store->resolve(*this) : nullptr;
}

// Gives null for a component that is marked for removal, even while it is still in the list.
Component* componentWithSerial(ObjectRef object, std::uint32_t serial) {
    GameObject* o = object.get();
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (c->serial() == serial) return c->isRemoved() ? nullptr : c.get();
    return nullptr;
}

// The result is a separate list, so it can be walked while components are added to the object. Its
// pointers last only as long as the components do.
std::vector<Component*> liveComponents(ObjectRef object) {
    std::vector<Component*> out;
    if (GameObject* o = object.get())
        for (const auto& c : o->components())
            if (!c->isRemoved()) out.push_back(c.get());
    return out;
}

Transform& Component::transform() const { return owner_->transform(); }
Objects& Component::objects() const { return owner_->objects(); }
Engine& Component::engine() const { return owner_->objects().engine(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) owner_->objects().behaviourSetChanged();   // not yet attached: attaching counts
}

// ---- transform ----------------------------------------------------------------
GameObject* Transform::parent() const { return owner_.objects().resolve(parent_); }

namespace {
// Bit for bit, so that a placement that only changed the sign of a zero still rebuilds.
template <class T>
bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

namespace {
// Kept per thread. The count of spans only goes up, so a later span on the same thread does not
// match a number left in a cache by an earlier one.
thread_local std::uint64_t t_spansBegun = 0;
thread_local std::uint64_t t_span = 0;
thread_local int t_spanDepth = 0;
}  // namespace

PlacementsHeld::PlacementsHeld() {
    // Only the outermost holder takes a number; a nested one keeps it, so checks already made in
    // the span still count.
    if (t_spanDepth++ == 0) t_span = ++t_spansBegun;
}
PlacementsHeld::~PlacementsHeld() {
    if (--t_spanDepth == 0) t_span = 0;
}
std::uint64_t PlacementsHeld::span() { return t_span; }

const Transform::WorldCache& Transform::world() const {
    WorldCache& c = cache_;
    const std::uint64_t span = t_span;
    // Zero has to be excluded because it means both "no span" and "not yet checked".
    if (span != 0 && c.checkedInSpan == span) {
        assert(sameBits(c.position, localPosition) && sameBits(c.rotation, localRotation) && sameBits(c.scale, localScale) &&
               c.parent == parent_ && "a transform moved while placements were held");
        return c;
    }
    // A cache that has not been filled counts as changed, whatever its stored values.
    const bool sameLocal = c.valid && sameBits(c.position, localPosition) && sameBits(c.rotation, localRotation) &&
                           sameBits(c.scale, localScale);
    if (!sameLocal) {
        // Applied right to left: scale, then rotation, then translation. Without rotation, x = 1
        // at scale 2 and position 5 lands on 7.
        c.local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.0f), localScale);
        c.position = localPosition;
        c.rotation = localRotation;
        c.scale = localScale;
    }
    const GameObject* p = parent();
    // Recursion brings the ancestors up to date first, so the version compared below is current.
    const WorldCache* up = p ? &p->transform().world() : nullptr;
    // Zero stands for no parent. A parent's version is at least 1 once its world() has run, so a
    // parent handle that stops resolving also forces a rebuild.
    const std::uint64_t parentVersion = up ? up->version : 0;
    if (!sameLocal || !(c.parent == parent_) || c.parentVersion != parentVersion) {
        c.world = up ? up->world * c.local : c.local;
        c.worldRotation = up ? up->worldRotation * localRotation : localRotation;
        c.worldScale = up ? up->worldScale * localScale : localScale;
        c.parent = parent_;
        c.parentVersion = parentVersion;
        ++c.version;
        c.valid = true;
    }
    c.checkedInSpan = span;
    return c;
}

Mat4 Transform::localToWorld() const { return world().world; }

Vec3 Transform::position() const {
    // Uses the parent's matrix directly, so this transform's own matrix need not be rebuilt just
    // to learn its position.
    if (GameObject* p = parent()) return Vec3(p->transform().world().world * Vec4(localPosition, 1.0f));
    return localPosition;
}

void Transform::setPosition(Vec3 world) {
    // Needs an invertible parent matrix, so no zero scale above. Under an unrotated parent at x =
    // 10 with scale 2, world x = 14 becomes local 2.
    if (GameObject* p = parent()) localPosition = Vec3(glm::inverse(p->transform().localToWorld()) * Vec4(world, 1.0f));
    else localPosition = world;
}

Quat Transform::rotation() const { return world().worldRotation; }

void Transform::setRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // stops rounding errors from building up over repeated calls.
    if (GameObject* p = parent()) localRotation = glm::normalize(glm::inverse(p->transform().rotation()) * world);
    else localRotation = glm::normalize(world);
}

Vec3 Transform::eulerAngles() const { return math::eulerDegrees(rotation()); }
void Transform::setEulerAngles(Vec3 d) { setRotation(math::euler(d)); }

Vec3 Transform::forward() const { return glm::normalize(rotation() * Vec3(0, 0, 1)); }
Vec3 Transform::right() const { return glm::normalize(rotation() * Vec3(1, 0, 0)); }
Vec3 Transform::up() const { return glm::normalize(rotation() * Vec3(0, 1, 0)); }

Vec3 Transform::lossyScale() const { return world().worldScale; }

void Transform::rotateAboutOwnVertical(float degrees) {
    // The turn goes on the right to be about the object's own axis; on the left it would be about
    // the parent's.
    localRotation = glm::normalize(localRotation * glm::angleAxis(degrees * math::kDeg2Rad, Vec3(0, 1, 0)));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 from = position();
    Vec3 dir = target - from;
    // A target this close gives no usable direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of up or straight down the cross product below nearly vanishes, so
    // another axis takes over.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // Forward is +z: build the basis so that +z points at the target.
    const Vec3 right = glm::normalize(glm::cross(up, dir));
    // Already of unit length, since dir and right are perpendicular unit vectors. Looking along +z
    // with +y up gives right = +x.
    const Vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    setRotation(glm::quat_cast(basis));
}

void Transform::setParent(GameObject* newParent, bool keepWorld) {
    // Read before parent_ changes; afterwards these would be computed under the new parent.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    if (GameObject* old = parent()) {
        auto& kids = old->transform().children_;
        kids.erase(std::remove(kids.begin(), kids.end(), owner_.ref()), kids.end());
    }
    parent_ = newParent ? newParent->ref() : ObjectRef{};
    owner_.objects().hierarchyChanged();
    if (newParent) newParent->transform().children_.push_back(owner_.ref());
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        const Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3(1);
        // Divides axis by axis: world scale 6 under a parent at 2 becomes 3. The floor prevents
        // division by zero.
        localScale = scale / glm::max(ps, Vec3(1e-6f));
    }
}

// ---- game objects ---------------------------------------------------------------
GameObject::GameObject(std::string n, ObjectRef self, Objects& store)
    : name(std::move(n)), transform_(*this), self_(self), store_(store) {}
GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return store_.engine(); }
GameObject* GameObject::resolveChild(ObjectRef child) const { return store_.resolve(child); }

bool GameObject::activeInHierarchy() const {
    // Asked for every behaviour and collider several times a frame; the answer
    // holds until an active flag or a parent changes anywhere.
    if (activeVersion_ == store_.hierarchyVersion()) return activeInHierarchy_;
    GameObject* p = transform_.parent();
    // Asking the parent refreshes its cached answer too, so siblings asked later stop one level
    // up.
    activeInHierarchy_ = active_ && (p ? p->activeInHierarchy() : true);
    activeVersion_ = store_.hierarchyVersion();
    return activeInHierarchy_;
}

void GameObject::setActive(bool active) { store_.setActive(*this, active); }

Component* GameObject::attachComponent(std::unique_ptr<Component> component) {
    // Owner and serial are in place before onAttached runs, so it can already reach its object and
    // be referred to.
    component->owner_ = this;
    component->serial_ = Objects::nextSerial();
    components_.push_back(std::move(component));
    store_.behaviourSetChanged();
    Component* c = components_.back().get();
    c->onAttached();
    return c;
}

Component* GameObject::addComponent(const ClassInfo& cls) {
    Component* c = attachComponent(cls.create());
    if (activeInHierarchy())
        if (auto* b = c->asBehaviour()) {
            // Set before the call, so that a wake triggered from inside Awake does not run it
            // again. On an inactive object Awake waits for Objects::wake.
            b->awoken_ = true;
            store_.behaviourSetChanged();
            b->Awake();
        }
    return c;
}

}  // namespace engine
