// Scene files and object templates: JSON (comments allowed) describing
// objects, their hierarchy and their components' editor values.
//
//   { "objects": [
//       { "name": "Hole", "tag": "Untagged", "layer": 0, "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "GolfGameManager", "maxHits": 3 } ],
//         "children": [ ... ] },
//       { "template": "ball", "position": [0, 1, 0] } ] }
//
// "rotation" is in degrees (y turns about the vertical). A field naming an
// object takes its name, or a path "Parent/Child", of an object in the same
// file. A template file holds one object description.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Objects.h"
#include "engine/Reflect.h"

namespace engine {

class Template;

// One clear error naming the file, object, behaviour and field.
struct SceneError : std::runtime_error {
    SceneError(std::string file, std::string object, std::string behaviour, std::string field, std::string what);
    std::string file, object, behaviour, field, problem;
};

class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Objects& objects, std::string fileLabel);
    // Builds one object tree; throws SceneError. Nothing is woken yet.
    GameObject& build(const Json& description, GameObject* parent = nullptr);
    // Resolves the references between the built objects; throws SceneError.
    void finish();
    // Builds, resolves and wakes every object of a scene file's "objects" list.
    static std::vector<GameObject*> buildScene(Objects& objects, const Json& scene, const std::string& fileLabel);
    // On failure, everything built so far is destroyed again.
    void discard();

    const std::vector<GameObject*>& roots() const { return roots_; }

    void deferObjectRef(std::string path, std::function<void(ObjectRef)> assign) override;
    void deferRemap(ObjectRef original, std::function<void(ObjectRef)> assign) override;

private:
    GameObject& buildObject(const Json& d, GameObject* parent, int templateDepth);
    void applyPlacement(GameObject& o, const Json& d);
    void applyComponents(GameObject& o, const Json& list);
    GameObject* findBuilt(const std::string& path) const;
    [[noreturn]] void fail(const std::string& behaviour, const std::string& field, const std::string& what) const;

    Objects& objects_;
    std::string file_;
    std::string currentObject_;
    std::string currentBehaviour_, currentField_;
    std::vector<GameObject*> roots_;
    std::vector<ObjectRef> built_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, ObjectRef> sources_;  // clone source -> copy
    struct PendingRef {
        std::string path;
        std::function<void(ObjectRef)> assign;
        std::string object, behaviour, field;
    };
    std::vector<PendingRef> pendingRefs_;
    std::vector<std::pair<ObjectRef, std::function<void(ObjectRef)>>> pendingRemaps_;
};

// Describes a live object tree for cloning: every declared field, with
// object references as exact handles.
Json describeForClone(const GameObject& root);

// Clones, named "<name>(Clone)". Awake of every cloned behaviour has run on return.
GameObject* instantiate(const Template& t);
GameObject* instantiate(const Template& t, Vec3 position, Quat rotation);
GameObject* instantiate(const GameObject& original);
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);

}  // namespace engine
