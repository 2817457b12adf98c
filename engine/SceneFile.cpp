/*
 * Turns JSON descriptions into live object trees, for whole scenes, for templates and for copies
 * of existing objects. A builder walks each description depth first, creating objects and filling
 * in their values, while references between objects are only queued. Once the whole tree or scene
 * stands, the queues are resolved, and only then are the roots woken. A problem on the way throws
 * one error type, caught at the two entry points, which destroy what was built and report failure.
 * Copying an object takes the same path: it is written out as a description whose handles let the
 * builder point references at the copies.
 */
#include "engine/SceneFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Parts given as empty strings are left out, so a wrong layer in a scene reads: level.json: object
// "Ball", field "layer": expected a whole number...
std::string describeError(const std::string& file, const std::string& object, const std::string& behaviour,
                          const std::string& field, const std::string& what) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!behaviour.empty()) s += ", behaviour \"" + behaviour + "\"";
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s + ": " + what;
}

// What the builder throws; it never leaves this file.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// checkKeys refuses every key not listed here, so a new object value must be added to this list as
// well as read. "$source" is written by describeForClone.
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "$source"};

// The error text in applyOwnValues spells the range out as 0 to 31, so the two change together.
constexpr int kLayers = 32;
// Ends the recursion of a template that includes itself. Names in the scene itself are at depth 0
// and depth 16 is still accepted, so the 17th template inside another is refused.
constexpr int kDeepestTemplate = 16;
// Children of children, templates included: our deepest scene nests 3. The
// limit keeps the builder's recursion off the end of the stack, and every
// per-frame walk up and down a hierarchy short.
constexpr int kDeepestObject = 32;

// Builds object trees from descriptions; every problem is one SceneError.
class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Objects& objects, std::string fileLabel) : objects_(objects), file_(std::move(fileLabel)) {}
    // Builds one object tree. Nothing is woken yet.
    GameObject& build(const Json& description);
    // Resolves the references between the built objects.
    void finish();
    // Everything built so far is destroyed again.
    void discard();
    // Takes the file and object from the builder's current state, so file_ and currentObject_ must
    // be up to date before any step that can fail.
    [[noreturn]] void fail(const std::string& behaviour, const std::string& field, const std::string& what) const {
        throw SceneError(describeError(file_, currentObject_, behaviour, field, what));
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

    void deferObjectRef(std::string path, std::function<void(ObjectRef)> assign) override;
    void deferRemap(ObjectRef original, std::function<void(ObjectRef)> assign) override;

private:
    GameObject& buildObject(const Json& d, GameObject* parent, int templateDepth);
    GameObject& buildFromTemplate(const Json& name, GameObject* parent, int templateDepth);
    // Reads the object's own value `key`, if given, through the field converters.
    template <class T>
    bool readOwn(const Json& d, const char* key, T& out) const;
    void checkKeys(const Json& d) const;
    void applyOwnValues(GameObject& o, const Json& d);
    void applyPlacement(GameObject& o, const Json& d);
    void applyComponents(GameObject& o, const Json& list);
    void applyComponent(GameObject& o, const Json& c);
    GameObject* findBuilt(const std::string& path) const;

    Objects& objects_;
    std::string file_;
    std::string currentObject_;
    std::string currentBehaviour_, currentField_;
    int objectDepth_ = 0;  // of the object being built, 1 for a root
    // Filled only when a top-level object is complete; one that fails halfway is in built_ but not
    // here.
    std::vector<GameObject*> roots_;
    // Every object created, in creation order, so a parent comes before its children.
    std::vector<ObjectRef> built_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, ObjectRef> sources_;  // clone source -> copy
    // The object, behaviour and field are copied when the reference is queued, because the
    // builder's current ones have moved on by the time finish() can report a missing target.
    struct PendingRef {
        std::string path;
        std::function<void(ObjectRef)> assign;
        std::string object, behaviour, field;
    };
    std::vector<PendingRef> pendingRefs_;
    std::vector<std::pair<ObjectRef, std::function<void(ObjectRef)>>> pendingRemaps_;
};

// When the key is absent `out` keeps its value, which is how a template's values survive in an
// object that doesn't override them.
template <class T>
bool SceneBuilder::readOwn(const Json& d, const char* key, T& out) const {
    if (!d.contains(key)) return false;
    const std::string err = FieldTraits<T>::load(out, d[key], noObjectReferences());
    if (!err.empty()) fail("", key, err);
    return true;
}

GameObject& SceneBuilder::build(const Json& description) {
    GameObject& o = buildObject(description, nullptr, 0);
    roots_.push_back(&o);
    return o;
}

void SceneBuilder::checkKeys(const Json& d) const {
    for (auto it = d.begin(); it != d.end(); ++it)
        if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return it.key() == k; }) == std::end(kObjectKeys))
            fail("", it.key(), "unknown object value \"" + it.key() + "\"");
}

// With a "template" the template builds the object first, then this description's own values,
// components and children are applied on top. It recurses for children, and through
// buildFromTemplate for templates.
GameObject& SceneBuilder::buildObject(const Json& d, GameObject* parent, int templateDepth) {
    if (!d.is_object()) fail("", "", "an object description must be a JSON object, got " + jsonTypeName(d));
    // The destructor undoes the count on every way out, a thrown SceneError included. A scene root
    // that names a template counts 1 - 0 = 1, and the template's root counts 2 - 1 = 1, so both
    // sit on the same level.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(objectDepth_);
    // A template's root continues the object that names it, one level, not two.
    if (objectDepth_ - templateDepth > kDeepestObject)
        fail("", "children", "objects nest more than " + std::to_string(kDeepestObject) + " levels deep");
    // Until the name is known, errors name the object by its template or as the engine would.
    currentObject_ = d.contains("template") && d["template"].is_string() ? d["template"].get<std::string>() : "GameObject";
    std::string name = currentObject_;
    // Remembers whether the name was really given; without it the fallback must not overwrite the
    // name a template gave its root.
    const bool named = readOwn(d, "name", name);
    currentObject_ = name;
    checkKeys(d);

    GameObject* made = nullptr;
    if (d.contains("template")) {
        made = &buildFromTemplate(d["template"], parent, templateDepth);
    } else {
        made = &objects_.create(name, parent);
        // Recorded only on this branch: an object from a template was already recorded by the
        // inner buildObject call that created it.
        built_.push_back(made->ref());
    }
    GameObject& o = *made;
    if (named) o.name = name;
    // Building a template leaves the name of some inner object here, so it is set again before
    // this object's values can fail.
    currentObject_ = o.name;
    applyOwnValues(o, d);
    applyPlacement(o, d);
    if (d.contains("components")) applyComponents(o, d["components"]);
    if (d.contains("children")) {
        if (!d["children"].is_array()) fail("", "children", "expected a list of objects");
        for (const Json& c : d["children"]) {
            buildObject(c, &o, templateDepth);
            // The child left its own name behind. A next child that is not a JSON object, or nests
            // too deep, fails before setting a name and is reported against this parent.
            currentObject_ = o.name;
        }
    }
    return o;
}

GameObject& SceneBuilder::buildFromTemplate(const Json& nameValue, GameObject* parent, int templateDepth) {
    std::string name;
    if (const std::string err = FieldTraits<std::string>::load(name, nameValue, noObjectReferences()); !err.empty())
        fail("", "template", "expected a template name: " + err);
    if (templateDepth > kDeepestTemplate) fail("", "template", "templates nest too deeply (does \"" + name + "\" include itself?)");
    std::string why;
    auto t = resources().load<Template>(name, &why);
    if (!t) fail("", "template", why);
    // Errors inside the template should name the template's file. There is no need to restore the
    // label when something throws, as the message is already made and the builder is only
    // discarded afterwards.
    const std::string outerFile = file_;
    file_ = t->path.filename().string();
    GameObject& made = buildObject(t->description, parent, templateDepth + 1);
    file_ = outerFile;
    return made;
}

void SceneBuilder::applyOwnValues(GameObject& o, const Json& d) {
    if (d.contains("$source")) {
        // Remembers which copy stands for which original, so that finish() can redirect references
        // inside a cloned tree.
        ObjectRef src;
        if (readHandle(d["$source"], src)) sources_[{src.index, src.generation}] = o.ref();
    }
    readOwn(d, "tag", o.tag);
    if (d.contains("layer")) {
        // The converter's own error is dropped: starting from -1, a value it leaves unset fails
        // the range check below and gets the same message as an out-of-range number.
        int layer = -1;
        FieldTraits<int>::load(layer, d["layer"], noObjectReferences());
        if (layer < 0 || layer >= kLayers) fail("", "layer", "expected a whole number from 0 to 31, got " + d["layer"].dump());
        o.layer = layer;
    }
    bool active = o.activeSelf();
    // Set directly: nothing is awake yet, so there is nothing to notify.
    if (readOwn(d, "active", active) && active != o.activeSelf()) objects_.setActive(o, active);
}

// All values are relative to the parent, and those not given stay as the template or the new
// object has them.
void SceneBuilder::applyPlacement(GameObject& o, const Json& d) {
    Transform& t = o.transform();
    readOwn(d, "position", t.localPosition);
    readOwn(d, "rotation", t.localRotation);
    // A scale is one number for all three axes or [x, y, z].
    if (d.contains("scale") && d["scale"].is_number()) {
        float uniform = 1;
        readOwn(d, "scale", uniform);
        t.localScale = Vec3(uniform);
    } else {
        readOwn(d, "scale", t.localScale);
    }
}

void SceneBuilder::applyComponents(GameObject& o, const Json& list) {
    if (!list.is_array()) fail("", "components", "expected a list of components");
    for (const Json& c : list) applyComponent(o, c);
}

void SceneBuilder::applyComponent(GameObject& o, const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) fail("", "components", "every component needs a \"type\"");
    const std::string type = c["type"].get<std::string>();
    const ClassInfo* cls = classes::find(type);
    if (!cls) fail(type, "", "unknown behaviour \"" + type + "\"");
    // A template's component of the same type is edited rather than doubled.
    Component* comp = nullptr;
    // Classes are compared by identity, so a component of a derived class doesn't count as the
    // same type. With several matches the last one is edited.
    for (const auto& existing : o.components())
        if (&existing->classInfo() == cls) comp = existing.get();
    if (!comp) comp = o.attachComponent(cls->create());
    currentBehaviour_ = type;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            bool enabled = true;
            if (const std::string err = FieldTraits<bool>::load(enabled, it.value(), *this); !err.empty()) fail(type, "enabled", err);
            // On a component that is not a behaviour the value is still checked for being a bool,
            // but has no effect.
            if (auto* b = comp->asBehaviour()) b->setEnabled(enabled);
            continue;
        }
        const FieldInfo* f = cls->findField(it.key());
        if (!f) fail(type, it.key(), "unknown field \"" + it.key() + "\"");
        // Must be set before the converter runs, since the converter gets this builder as its
        // context and a reference it defers copies the current field name.
        currentField_ = it.key();
        std::string err = f->set(comp, it.value(), *this);
        if (!err.empty()) fail(type, it.key(), err);
    }
    currentBehaviour_.clear();
    currentField_.clear();
}

// The target may come later in the description, so the path is looked up only in finish().
void SceneBuilder::deferObjectRef(std::string path, std::function<void(ObjectRef)> assign) {
    pendingRefs_.push_back({std::move(path), std::move(assign), currentObject_, currentBehaviour_, currentField_});
}

// For references held as handles to live objects, as in a clone's description; finish() decides
// whether they move to a copy.
void SceneBuilder::deferRemap(ObjectRef original, std::function<void(ObjectRef)> assign) {
    pendingRemaps_.emplace_back(original, std::move(assign));
}

// The path need not start at a root: "B/C" also finds A/B/C. Among several matches the first one
// created wins, and null means none.
GameObject* SceneBuilder::findBuilt(const std::string& path) const {
    // "A/B/C": an object named C whose parent is B whose parent is A.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the end closes the last part. "A/B" gives "A" at i = 1
    // and "B" at i = 3; an empty path gives one empty part, so parts.back() below is valid.
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    for (ObjectRef r : built_) {
        GameObject* o = r.get();
        if (!o || o->name != parts.back()) continue;
        GameObject* walk = o;
        bool ok = true;
        // Climbs from the second last part to the first. k is signed because a path of one part
        // starts it at -1, which skips the loop.
        for (int k = int(parts.size()) - 2; k >= 0 && ok; --k) {
            walk = walk->transform().parent();
            ok = walk && walk->name == parts[std::size_t(k)];
        }
        if (ok) return o;
    }
    return nullptr;
}

// Call it after the last build() and before waking anything: only then can references to later
// objects be found, and no object wakes with one still unresolved.
void SceneBuilder::finish() {
    for (PendingRef& p : pendingRefs_) {
        GameObject* target = findBuilt(p.path);
        if (!target) throw SceneError(describeError(file_, p.object, p.behaviour, p.field, "no object named \"" + p.path + "\" in this file"));
        p.assign(target->ref());
    }
    for (auto& [orig, assign] : pendingRemaps_) {
        auto it = sources_.find({orig.index, orig.generation});
        // A reference to something outside the cloned tree has no copy and keeps pointing at the
        // original target.
        assign(it != sources_.end() ? it->second : orig);
    }
    pendingRefs_.clear();
    pendingRemaps_.clear();
}

// Starts from built_ rather than roots_, because the root that was being built when the error came
// never reached roots_. Only parentless objects are destroyed directly; their children belong to
// those trees.
void SceneBuilder::discard() {
    for (auto it = built_.rbegin(); it != built_.rend(); ++it)
        if (GameObject* o = it->get(); o && !o->transform().parent()) objects_.destroy(*o);
    objects_.flushDestroyed();
    built_.clear();
    roots_.clear();
}

}  // namespace

// All or nothing: on failure every object made here is destroyed and `error` is set; on success
// `error` is left alone.
bool buildScene(Objects& objects, const Json& scene, const std::string& fileLabel, std::string& error) {
    SceneBuilder b(objects, fileLabel);
    try {
        if (!scene.is_object()) b.fail("", "", "a scene file is a JSON object with an \"objects\" list");
        for (auto it = scene.begin(); it != scene.end(); ++it)
            if (it.key() != "objects") b.fail("", it.key(), "unknown scene value \"" + it.key() + "\"");
        if (!scene.contains("objects") || !scene["objects"].is_array()) b.fail("", "objects", "expected a list of objects");
        for (const Json& d : scene["objects"]) b.build(d);
        b.finish();
    } catch (const SceneError& e) {
        b.discard();
        error = e.what();
        return false;
    }
    // Waits until every root is built and linked, so waking one object can't meet a half-built
    // scene.
    for (GameObject* r : b.roots()) objects.wake(*r);
    return true;
}

// ---- clones -------------------------------------------------------------------
Json describeForClone(const GameObject& o) {
    Json d = Json::object();
    d["name"] = o.name;
    // Written as {"$handle": [index, generation]}, for example [7, 2], which applyOwnValues reads
    // back to pair the original with its copy.
    d["$source"] = Json{{"$handle", {o.ref().index, o.ref().generation}}};
    d["tag"] = o.tag;
    d["layer"] = o.layer;
    d["active"] = o.activeSelf();
    const Transform& t = o.transform();
    // Local values are right for the children, whose parents are copied too. For the root,
    // buildClone can replace position and rotation afterwards.
    d["position"] = FieldTraits<Vec3>::save(t.localPosition, SaveMode::Clone);
    d["rotation"] = FieldTraits<Quat>::save(t.localRotation, SaveMode::Clone);
    d["scale"] = FieldTraits<Vec3>::save(t.localScale, SaveMode::Clone);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        if (c->isRemoved()) continue;
        Json cj = Json::object();
        cj["type"] = c->classInfo().name;
        if (auto* b = c->asBehaviour()) cj["enabled"] = b->enabled();
        // Every field is saved under the name that applyComponent looks up, so the description
        // passes the same checks as a hand-written one.
        for (const FieldInfo& f : c->classInfo().fields) cj[f.name] = f.get(c.get(), SaveMode::Clone);
        comps.push_back(std::move(cj));
    }
    d["components"] = std::move(comps);
    Json kids = Json::array();
    for (ObjectRef k : t.children())
        if (GameObject* child = k.get()) kids.push_back(describeForClone(*child));
    d["children"] = std::move(kids);
    return d;
}

namespace {
// Needs a current Objects. An error is logged and gives null, with nothing left behind. `pos` and
// `rot` may be null, which keeps the description's own placement.
GameObject* buildClone(const Json& desc, const std::string& label, const std::string& cloneName, const Vec3* pos, const Quat* rot) {
    Objects& objects = *Objects::current();
    SceneBuilder b(objects, label);
    GameObject* root = nullptr;
    try {
        root = &b.build(desc);
        b.finish();
    } catch (const SceneError& e) {
        b.discard();
        log::error(e.what());
        return nullptr;
    }
    // "<name>(Clone)", after the object's own name: a template's root object
    // names its clones, whatever the template file is called.
    root->name = cloneName.empty() ? root->name + "(Clone)" : cloneName;
    // The root has no parent, so its local placement is its world placement. It is set before
    // waking, so the object wakes where it belongs.
    if (pos) root->transform().localPosition = *pos;
    if (rot) root->transform().localRotation = *rot;
    objects.wake(*root);
    return root;
}
}  // namespace

// The clone keeps the placement written in the template.
GameObject* instantiate(const Template& t) {
    return buildClone(t.description, t.path.filename().string(), "", nullptr, nullptr);
}
GameObject* instantiate(const Template& t, Vec3 position, Quat rotation) {
    return buildClone(t.description, t.path.filename().string(), "", &position, &rotation);
}
GameObject* instantiate(const GameObject& original) {
    // The copy has no parent, so it takes the original's world placement.
    const Vec3 pos = original.transform().position();
    const Quat rot = original.transform().rotation();
    GameObject* copy = buildClone(describeForClone(original), "clone of " + original.name, original.name + "(Clone)", &pos, &rot);
    // The description holds only the local scale, which would lose the parents' share: an object
    // scaled 3 under a parent scaled 2 needs 6 once it stands alone.
    if (copy) copy->transform().localScale = original.transform().lossyScale();
    return copy;
}
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return buildClone(describeForClone(original), "clone of " + original.name, original.name + "(Clone)", &position, &rotation);
}

}  // namespace engine
