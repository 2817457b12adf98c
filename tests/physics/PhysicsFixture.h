// Builds physics scenes in code: balls, boxes, triangle-mesh courses.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Rendering.h"
#include "engine/physics/Physics.h"
#include "physics/PhysicsProbe.h"
#include "support/EngineFixture.h"

namespace testsupport {

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    engine::GameObject& ball(const std::string& name, engine::Vec3 at, float radius = 0.5f, float mass = 1) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().setPosition(at);
        o.addComponent<engine::SphereCollider>()->radius = radius;
        o.addComponent<engine::Rigidbody>()->mass = mass;
        return o;
    }
    engine::GameObject& box(const std::string& name, engine::Vec3 at, engine::Vec3 size, bool trigger = false) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().setPosition(at);
        auto* c = o.addComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // A static course of triangles, collided through its MeshFilter's mesh.
    engine::GameObject& course(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
        engine::GameObject& o = e.objects.create(name);
        o.addComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        o.addComponent<engine::MeshCollider>();
        return o;
    }
    static engine::Rigidbody& body(engine::GameObject& o) { return *o.getComponent<engine::Rigidbody>(); }
    static PhysicsProbe& probe(engine::GameObject& o) {
        auto* p = o.getComponent<PhysicsProbe>();
        return p ? *p : *o.addComponent<PhysicsProbe>();
    }
    // Destroys every object, for table cases that each want an empty world.
    void clearObjects() {
        for (engine::GameObject* o : std::vector<engine::GameObject*>(e.objects.all())) e.objects.destroy(*o);
        e.objects.flushDestroyed();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.physics.step(kStep);
    }
};

// Twelve triangles of an axis-aligned box, added to a mesh.
void addBox(engine::Mesh& mesh, engine::Vec3 min, engine::Vec3 max);
// A square floor at height 0 with a wall across it: the usual one-mesh course.
std::shared_ptr<engine::Mesh> floorWithWall(float halfSize, engine::Vec3 wallMin, engine::Vec3 wallMax);

}  // namespace testsupport
