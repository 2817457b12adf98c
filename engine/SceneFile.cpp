#include "engine/SceneFile.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
std::string describeError(const std::string& file, const std::string& object, const std::string& behaviour,
                          const std::string& field, const std::string& what) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!behaviour.empty()) s += ", behaviour \"" + behaviour + "\"";
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s + ": " + what;
}

const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "$source"};
}  // namespace

SceneError::SceneError(std::string f, std::string o, std::string b, std::string fi, std::string w)
    : std::runtime_error(describeError(f, o, b, fi, w)),
      file(std::move(f)), object(std::move(o)), behaviour(std::move(b)), field(std::move(fi)), problem(std::move(w)) {}

SceneBuilder::SceneBuilder(Objects& objects, std::string fileLabel) : objects_(objects), file_(std::move(fileLabel)) {}

void SceneBuilder::fail(const std::string& behaviour, const std::string& field, const std::string& what) const {
    throw SceneError(file_, currentObject_, behaviour, field, what);
}

GameObject& SceneBuilder::build(const Json& description, GameObject* parent) {
    GameObject& o = buildObject(description, parent, 0);
    if (!parent) roots_.push_back(&o);
    return o;
}

GameObject& SceneBuilder::buildObject(const Json& d, GameObject* parent, int templateDepth) {
    if (!d.is_object()) fail("", "", "an object description must be a JSON object, got " + jsonTypeName(d));
    if (d.contains("name") && d["name"].is_string()) currentObject_ = d["name"].get<std::string>();
    for (auto it = d.begin(); it != d.end(); ++it)
        if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return it.key() == k; }) == std::end(kObjectKeys))
            fail("", it.key(), "unknown object value \"" + it.key() + "\"");

    GameObject* made = nullptr;
    if (d.contains("template")) {
        if (!d["template"].is_string()) fail("", "template", "expected a template name");
        const std::string name = d["template"].get<std::string>();
        if (templateDepth > 16) fail("", "template", "templates nest too deeply (does \"" + name + "\" include itself?)");
        std::string why;
        auto t = resources().load<Template>(name, &why);
        if (!t) fail("", "template", why);
        const std::string outerFile = file_;
        file_ = t->path.filename().string();
        made = &buildObject(t->description, parent, templateDepth + 1);
        file_ = outerFile;
    } else {
        std::string name = d.value("name", std::string("GameObject"));
        if (!d.contains("name") || !d["name"].is_string()) {
            currentObject_ = name;
            if (d.contains("name")) fail("", "name", "expected a string");
        }
        made = &objects_.create(name, parent);
        built_.push_back(made->ref());
    }
    GameObject& o = *made;
    if (d.contains("name")) {
        if (!d["name"].is_string()) fail("", "name", "expected a string");
        o.name = d["name"].get<std::string>();
    }
    currentObject_ = o.name;
    if (d.contains("$source")) {
        ObjectRef src;
        if (readHandle(d["$source"], src)) sources_[{src.index, src.generation}] = o.ref();
    }
    if (d.contains("tag")) {
        if (!d["tag"].is_string()) fail("", "tag", "expected a string");
        o.tag = d["tag"].get<std::string>();
    }
    if (d.contains("layer")) {
        if (!d["layer"].is_number_integer() || d["layer"].get<int>() < 0 || d["layer"].get<int>() > 31)
            fail("", "layer", "expected a whole number from 0 to 31");
        o.layer = d["layer"].get<int>();
    }
    if (d.contains("active")) {
        if (!d["active"].is_boolean()) fail("", "active", "expected true or false");
        // Set directly: nothing is awake yet, so there is nothing to notify.
        const bool active = d["active"].get<bool>();
        if (active != o.activeSelf()) objects_.setActive(o, active);
    }
    applyPlacement(o, d);
    if (d.contains("components")) applyComponents(o, d["components"]);
    if (d.contains("children")) {
        if (!d["children"].is_array()) fail("", "children", "expected a list of objects");
        for (const Json& c : d["children"]) {
            buildObject(c, &o, templateDepth);
            currentObject_ = o.name;
        }
    }
    return o;
}

void SceneBuilder::applyPlacement(GameObject& o, const Json& d) {
    struct Nothing : LoadContext {
        void deferObjectRef(std::string, std::function<void(ObjectRef)>) override {}
        void deferRemap(ObjectRef, std::function<void(ObjectRef)>) override {}
    } none;
    if (d.contains("position")) {
        std::string err = FieldTraits<Vec3>::load(o.transform().localPosition, d["position"], none);
        if (!err.empty()) fail("", "position", err);
    }
    if (d.contains("rotation")) {
        const Json& r = d["rotation"];
        if (r.is_array() && r.size() == 4) {  // a quaternion [x, y, z, w], as clones write it
            o.transform().localRotation = glm::normalize(Quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>()));
        } else {
            Vec3 e;
            std::string err = FieldTraits<Vec3>::load(e, r, none);
            if (!err.empty()) fail("", "rotation", "expected degrees [x, y, z]: " + err);
            o.transform().localRotation = math::euler(e);
        }
    }
    if (d.contains("scale")) {
        const Json& s = d["scale"];
        if (s.is_number()) o.transform().localScale = Vec3(s.get<float>());
        else {
            std::string err = FieldTraits<Vec3>::load(o.transform().localScale, s, none);
            if (!err.empty()) fail("", "scale", err);
        }
    }
}

void SceneBuilder::applyComponents(GameObject& o, const Json& list) {
    if (!list.is_array()) fail("", "components", "expected a list of components");
    for (const Json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) fail("", "components", "every component needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        const ClassInfo* cls = classes::find(type);
        if (!cls) fail(type, "", "unknown behaviour \"" + type + "\"");
        // A template's component of the same type is edited rather than doubled.
        Component* comp = nullptr;
        for (const auto& existing : o.components())
            if (&existing->classInfo() == cls) comp = existing.get();
        if (!comp) comp = o.attachComponent(cls->create());
        currentBehaviour_ = type;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(comp);
                if (!it.value().is_boolean()) fail(type, "enabled", "expected true or false");
                if (b) b->setEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = cls->findField(it.key());
            if (!f) fail(type, it.key(), "unknown field \"" + it.key() + "\"");
            currentField_ = it.key();
            std::string err = f->set(comp, it.value(), *this);
            if (!err.empty()) fail(type, it.key(), err);
        }
        currentBehaviour_.clear();
        currentField_.clear();
    }
}

void SceneBuilder::deferObjectRef(std::string path, std::function<void(ObjectRef)> assign) {
    pendingRefs_.push_back({std::move(path), std::move(assign), currentObject_, currentBehaviour_, currentField_});
}

void SceneBuilder::deferRemap(ObjectRef original, std::function<void(ObjectRef)> assign) {
    pendingRemaps_.emplace_back(original, std::move(assign));
}

GameObject* SceneBuilder::findBuilt(const std::string& path) const {
    // "A/B/C": an object named C whose parent is B whose parent is A.
    std::vector<std::string> parts;
    std::size_t start = 0;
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
        for (int k = int(parts.size()) - 2; k >= 0 && ok; --k) {
            walk = walk->transform().parent();
            ok = walk && walk->name == parts[std::size_t(k)];
        }
        if (ok) return o;
    }
    return nullptr;
}

void SceneBuilder::finish() {
    for (PendingRef& p : pendingRefs_) {
        GameObject* target = findBuilt(p.path);
        if (!target) throw SceneError(file_, p.object, p.behaviour, p.field, "no object named \"" + p.path + "\" in this file");
        p.assign(target->ref());
    }
    for (auto& [orig, assign] : pendingRemaps_) {
        auto it = sources_.find({orig.index, orig.generation});
        assign(it != sources_.end() ? it->second : orig);
    }
    pendingRefs_.clear();
    pendingRemaps_.clear();
}

void SceneBuilder::discard() {
    for (auto it = built_.rbegin(); it != built_.rend(); ++it)
        if (GameObject* o = it->get(); o && !o->transform().parent()) objects_.destroy(*o);
    objects_.flushDestroyed();
    built_.clear();
    roots_.clear();
}

std::vector<GameObject*> SceneBuilder::buildScene(Objects& objects, const Json& scene, const std::string& fileLabel) {
    SceneBuilder b(objects, fileLabel);
    try {
        if (!scene.is_object()) b.fail("", "", "a scene file is a JSON object with an \"objects\" list");
        for (auto it = scene.begin(); it != scene.end(); ++it)
            if (it.key() != "objects") b.fail("", it.key(), "unknown scene value \"" + it.key() + "\"");
        if (!scene.contains("objects") || !scene["objects"].is_array()) b.fail("", "objects", "expected a list of objects");
        for (const Json& d : scene["objects"]) b.build(d);
        b.finish();
    } catch (...) {
        b.discard();
        throw;
    }
    for (GameObject* r : b.roots()) objects.wake(*r);
    return b.roots();
}

// ---- clones -------------------------------------------------------------------
Json describeForClone(const GameObject& o) {
    Json d = Json::object();
    d["name"] = o.name;
    d["$source"] = Json{{"$handle", {o.ref().index, o.ref().generation}}};
    d["tag"] = o.tag;
    d["layer"] = o.layer;
    d["active"] = o.activeSelf();
    const Transform& t = o.transform();
    d["position"] = FieldTraits<Vec3>::save(t.localPosition, SaveMode::Clone);
    d["rotation"] = {t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w};
    d["scale"] = FieldTraits<Vec3>::save(t.localScale, SaveMode::Clone);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        if (c->isRemoved()) continue;
        Json cj = Json::object();
        cj["type"] = c->classInfo().name;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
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
    if (pos) root->transform().localPosition = *pos;
    if (rot) root->transform().localRotation = *rot;
    objects.wake(*root);
    return root;
}
}  // namespace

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
    if (copy) copy->transform().localScale = original.transform().lossyScale();
    return copy;
}
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return buildClone(describeForClone(original), "clone of " + original.name, original.name + "(Clone)", &position, &rotation);
}

}  // namespace engine
