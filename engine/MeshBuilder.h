// Building meshes face by face: flat triangles and quads, each with its own
// normal and texture coordinates, added to one submesh. Faces are wound
// counter-clockwise seen from the side they face, the side the renderer draws.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/Mesh.h"

namespace engine::meshes {

// An empty mesh with `submeshes` index lists.
std::shared_ptr<Mesh> empty(std::size_t submeshes = 1);

// One triangle, wound to face `facing`, shaded with `normal`.
void addTriangle(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 facing);
// Facing the way it is shaded.
void addTriangle(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc);

// A flat quad with corners a, b, c, d in order round its edge: four corners
// shared by two triangles, wound to face `facing`, shaded with `normal`.
void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
             Vec3 facing);
// Facing the way it is shaded.
void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);
// With the whole texture over it, from (0, 0) at a to (1, 1) at c.
void addQuad(Mesh& m, std::size_t submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);

}  // namespace engine::meshes
