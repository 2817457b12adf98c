// Builds the Bullet shape of a collider at its object's scale. A shape is
// rebuilt only when its key (kind, sizes, scale, mesh revision) changes.
#pragma once
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Collider;
class Mesh;
}

namespace engine::bullet {

enum class ShapeKind { None, Sphere, Box, Capsule, Mesh };

struct ShapeKey {
    ShapeKind kind = ShapeKind::None;
    Vec3 size{0};                      // radius, box size or (radius, height), before scale
    Vec3 scale{0};
    const Mesh* mesh = nullptr;
    std::uint32_t meshRevision = 0;
    bool operator==(const ShapeKey&) const = default;
};

// The vertex and index arrays a triangle mesh shape points into.
struct TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    btTriangleInfoMap edgeInfo;        // smooths contacts on the inner edges of the mesh
};

// The mesh a MeshCollider stands for: its own, or the MeshFilter's.
const Mesh* colliderMesh(const Collider& c);
ShapeKey shapeKeyOf(const Collider& c, Vec3 lossyScale);
// Null, with a logged warning naming the object, when the collider cannot make a shape.
std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ShapeKey& key, std::unique_ptr<TriangleData>& triangles);

}  // namespace engine::bullet
