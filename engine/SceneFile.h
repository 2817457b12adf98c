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
// "rotation" is in degrees (y turns about the vertical), or a quaternion
// [x, y, z, w] as clones write it; "scale" is one number or [x, y, z]. An
// object's own values read through the same converters as behaviour fields
// (Reflect.h). A field naming an object takes its name, or a path
// "Parent/Child", of an object in the same file. A template file holds one
// object description.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Objects.h"
#include "engine/Reflect.h"

namespace engine {

class Template;

// Builds, resolves and wakes every object of a scene file's "objects" list.
// On failure nothing of it is left, and `error` is one line naming the file,
// object, behaviour and field.
bool buildScene(Objects& objects, const Json& scene, const std::string& fileLabel, std::string& error);

// Describes a live object tree for cloning: every declared field, with
// object references as exact handles.
Json describeForClone(const GameObject& root);

// Clones, named "<name>(Clone)". Awake of every cloned behaviour has run on return.
GameObject* instantiate(const Template& t);
GameObject* instantiate(const Template& t, Vec3 position, Quat rotation);
GameObject* instantiate(const GameObject& original);
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);

}  // namespace engine
