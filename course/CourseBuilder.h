// Turns a course's pieces into child objects of the course: meshes,
// colliders, materials and the course elements' behaviours.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseMeshes.h"
#include "course/CoursePiece.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/Resources.h"

class Course;

namespace course {

// Sized around the ball (radius 0.09): a cup of two and a half ball radii,
// as on a real green; walls a little higher than the ball.
constexpr float kCupRadius = 0.225f;
constexpr float kCupDepth = 0.3f;
constexpr float kDefaultSlabThickness = 0.3f;
constexpr float kDefaultWallHeight = 0.3f;
constexpr float kDefaultWallThickness = 0.24f;
// Moving obstacles, sized for the levels' 4.8 m lanes: a windmill's tunnel
// lets a ball through with room on both sides; its sails reach down to a
// few centimetres over the lane, under a ball's radius, so a sail blocks it.
constexpr float kWindmillTunnelWidth = 0.7f;
constexpr float kWindmillTunnelHeight = 0.5f;
constexpr float kWindmillSailLength = 1.3f;
constexpr float kWindmillSailClearance = 0.04f;
constexpr float kDefaultObstaclePeriod = 4;

// A piece's value, or the kind's own where the level leaves it out (0).
inline float orDefault(float v, float fallback) { return v > 0 ? v : fallback; }

// Makes `o` a moving obstacle: a kinematic body posed by `Motion` on the
// piece's period and phase.
template <class Motion>
Motion& moving(engine::GameObject& o, const CoursePiece& p) {
    auto* body = o.addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* motion = o.addComponent<Motion>();
    motion->period = orDefault(p.period, kDefaultObstaclePeriod);
    motion->phase = p.phase;
    return *motion;
}

class CourseBuilder {
public:
    explicit CourseBuilder(Course& course);
    // Builds every piece; a bad piece is logged and skipped. Returns how many were built.
    int build();

    // For the kinds built in files of their own (Bumper.h, Tunnel.h, ...).
    const Course& course() const { return course_; }
    engine::GameObject& child(const std::string& name, engine::GameObject* parent = nullptr);
    engine::GameObject& placed(const CoursePiece& p, const std::string& name, int layer, std::string_view tag = "Untagged");
    void show(engine::GameObject& o, std::shared_ptr<engine::Mesh> mesh, const std::string& material, int slots = 1);
    void showBuiltin(engine::GameObject& o, const char* mesh, const std::string& material);
    std::shared_ptr<engine::Mesh> registered(std::shared_ptr<engine::Mesh> mesh, const std::string& pieceName);
    // A box collider whose top face lies at the object's origin.
    void solidBox(engine::GameObject& o, engine::Vec3 size, float friction, float bounciness);
    void solidMesh(engine::GameObject& o, std::shared_ptr<engine::Mesh> mesh);
    // A block drawn as a slab and solid as a box, `size` across, high and long, the middle of its top face at `top`.
    engine::GameObject& solidBlock(engine::GameObject& parent, const std::string& name, engine::Vec3 top, engine::Vec3 size,
                                   const std::string& material, float friction, float bounciness);
    void drawnBlock(engine::GameObject& parent, const std::string& name, engine::Vec3 centre, engine::Vec3 size, const std::string& material);

private:
    bool buildPiece(const CoursePiece& p, int index);
    void buildSurface(const CoursePiece& p, const std::string& name);
    void buildGreen(const CoursePiece& p, const std::string& name);
    void buildGreenSlabs(engine::GameObject& green, engine::Vec2 size, engine::Vec2 cup, float thickness);
    void buildCup(engine::GameObject& green, engine::Vec2 cup);
    void buildCupWalls(engine::GameObject& cup);
    void buildFlag(engine::GameObject& cup);
    void buildWall(const CoursePiece& p, const std::string& name);
    void buildBooster(const CoursePiece& p, const std::string& name);
    engine::GameObject& roundPad(const CoursePiece& p, const std::string& name, const char* defaultMaterial);
    void buildJumper(const CoursePiece& p, const std::string& name);
    void buildTeleporter(const CoursePiece& p, const std::string& name);
    void buildExit(const CoursePiece& p, const std::string& name);
    void buildWind(const CoursePiece& p, const std::string& name);
    void buildWindmill(const CoursePiece& p, const std::string& name);
    void buildGate(const CoursePiece& p, const std::string& name);
    void buildBar(const CoursePiece& p, const std::string& name);
    void buildLift(const CoursePiece& p, const std::string& name);
    void buildHoledFairway(const CoursePiece& p, const std::string& name);   // course/HoledFairway.cpp
    bool holedFairwayFits(const CoursePiece& p) const;
    engine::GameObject& movingBlock(const CoursePiece& p, const std::string& name, engine::Vec3 size, engine::Vec3 centre,
                                    const char* defaultMaterial, int layer);

    void triggerBox(engine::GameObject& o, engine::Vec3 size, engine::Vec3 center);
    engine::Material material(const std::string& name);
    std::vector<engine::Vec2> outlineOf(const CoursePiece& p, engine::Vec2 defaultSize) const;
    std::vector<Opening> openingsOver(const CoursePiece& ground) const;
    std::string complain(const CoursePiece& p, int index, const std::string& what) const;

    Course& course_;
    engine::GameObject& root_;
};

}  // namespace course
