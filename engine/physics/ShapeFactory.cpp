/*
 * Turns a collider and its object's scale into a Bullet collision shape. shapeKeyOf first gathers
 * what the shape depends on into a comparable key; buildShape then works from that key and uses
 * the collider itself only to name it in warnings. A mesh also yields a TriangleData, which the
 * caller must keep as long as the shape, since the shape points into it. Input that gives no
 * usable shape results in null.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/physics/Physics.h"

namespace engine::bullet {

namespace {

float largest(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void warn(const Collider& c, const std::string& what) {
    log::warning(std::string(c.classInfo().name) + " on \"" + c.gameObject().name + "\": " + what);
}

std::unique_ptr<btCollisionShape> buildTriangleMesh(const Collider& c, const Mesh& mesh, Vec3 scale,
                                                    std::unique_ptr<TriangleData>& out) {
    auto data = std::make_unique<TriangleData>();
    data->vertices.reserve(mesh.positions.size() * 3);
    for (Vec3 p : mesh.positions) {
        const Vec3 s = p * scale;
        data->vertices.insert(data->vertices.end(), {btScalar(s.x), btScalar(s.y), btScalar(s.z)});
    }
    const std::size_t count = mesh.positions.size();
    std::size_t dropped = 0;
    // A trailing incomplete triple is ignored: 7 indices give two triangles, at i = 0 and 3. An
    // index equal to count is already out of range.
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) {
                ++dropped;
                continue;
            }
            data->indices.insert(data->indices.end(), {int(sub[i]), int(sub[i + 1]), int(sub[i + 2])});
        }
    if (dropped) warn(c, std::to_string(dropped) + " triangles with indices outside the mesh were left out");
    if (data->indices.empty()) {
        warn(c, "mesh \"" + mesh.name + "\" has no triangles; the collider is ignored");
        return nullptr;
    }
    // Bullet keeps these raw pointers, so both vectors must be complete by now; growing one later
    // could move its storage. Counts are triangles and vertices, strides are bytes.
    data->array = std::make_unique<btTriangleIndexVertexArray>(int(data->indices.size() / 3), data->indices.data(),
                                                               int(3 * sizeof(int)), int(count), data->vertices.data(),
                                                               int(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
    btGenerateInternalEdgeInfo(shape.get(), &data->edgeInfo);
    // Moving the unique_ptr leaves the data at its address, so the shape's pointers still hold.
    out = std::move(data);
    return shape;
}

}  // namespace

namespace {
template <class T>
const T* asCollider(const Collider& c) {
    return &c.classInfo() == &T::staticClassInfo() ? static_cast<const T*>(&c) : nullptr;
}
}  // namespace

// Nothing derives from the four collider classes, so their class information
// tells them apart without a dynamic_cast on every sync of every collider.
const Mesh* colliderMesh(const Collider& c) {
    const auto* mc = asCollider<MeshCollider>(c);
    if (!mc) return nullptr;
    if (mc->mesh) return mc->mesh.get();
    const auto* filter = c.gameObject().getComponent<MeshFilter>();
    return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

// The scale keeps its sign here. A class other than the four leaves kind at None, for which
// buildShape returns null with no warning.
ShapeKey shapeKeyOf(const Collider& c, Vec3 lossyScale) {
    ShapeKey k;
    k.scale = lossyScale;
    if (const auto* s = asCollider<SphereCollider>(c)) {
        k.kind = ShapeKind::Sphere;
        k.size = Vec3(s->radius, 0, 0);
    } else if (const auto* b = asCollider<BoxCollider>(c)) {
        k.kind = ShapeKind::Box;
        k.size = b->size;
    } else if (const auto* cap = asCollider<CapsuleCollider>(c)) {
        k.kind = ShapeKind::Capsule;
        k.size = Vec3(cap->radius, cap->height, 0);
    } else if (asCollider<MeshCollider>(c)) {
        k.kind = ShapeKind::Mesh;
        k.mesh = colliderMesh(c);
        // Lets the key differ even when the mesh pointer is the same.
        k.meshRevision = k.mesh ? k.mesh->revision : 0;
    }
    return k;
}

std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ShapeKey& k, std::unique_ptr<TriangleData>& triangles) {
    const Vec3 scale = glm::abs(k.scale);
    switch (k.kind) {
    case ShapeKind::Sphere: {
        // Like the usual engines: a sphere grows with the largest scale axis.
        const float r = k.size.x * largest(scale);
        // The negated test rejects NaN as well; break leads to the shared warning below the
        // switch.
        if (!(r > 0)) break;
        return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::Box: {
        // Bullet wants half extents: size (2, 1, 4) at scale (1, 3, 0.5) gives (1, 1.5, 1).
        const Vec3 half = glm::abs(k.size) * scale * 0.5f;
        if (!(half.x > 0 && half.y > 0 && half.z > 0)) break;
        return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    }
    case ShapeKind::Capsule: {
        const float r = k.size.x * std::max(scale.x, scale.z);
        const float h = k.size.y * scale.y;
        if (!(r > 0)) break;
        // Bullet's height leaves out the two caps: r 0.5 and h 2 pass 1. When h is below 2 * r it
        // is 0, and the capsule acts as a sphere of radius r.
        return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
    }
    case ShapeKind::Mesh:
        if (!k.mesh) {
            warn(c, "no mesh and no MeshFilter mesh; the collider is ignored");
            return nullptr;
        }
        // Passes the signed scale, not the absolute one, so a negative axis mirrors the mesh.
        return buildTriangleMesh(c, *k.mesh, k.scale, triangles);
    case ShapeKind::None:
        return nullptr;
    }
    warn(c, "a size or scale of zero or less; the collider is ignored");
    return nullptr;
}

}  // namespace engine::bullet
