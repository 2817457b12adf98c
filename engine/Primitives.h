// The built-in meshes: unit-sized primitives centred on the origin.
#pragma once
#include <memory>

#include "engine/Mesh.h"

namespace engine::meshes {
std::shared_ptr<Mesh> cube();              // 1 x 1 x 1
std::shared_ptr<Mesh> sphere(int rings = 16, int segments = 24);  // diameter 1
std::shared_ptr<Mesh> cylinder(int segments = 24);                // diameter 1, height 2 (y -1..1)
std::shared_ptr<Mesh> plane();             // 10 x 10 on the xz plane, facing up
std::shared_ptr<Mesh> quad();              // 1 x 1 on the xy plane, facing -z
}  // namespace engine::meshes
