/*
 * Builds a wall along a circular arc, once to be seen and once to be hit. The wall object carries
 * a single mesh of the whole arc, while child boards along the same arc carry the boxes. Both
 * split the sweep with arcSteps and kArcStepDegrees, so each drawn facet matches one board;
 * changing the step for one alone would part the two.
 */
#include "course/CurvedWall.h"

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "engine/MeshBuilder.h"
#include "hole/SceneNames.h"

namespace course {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::meshes::addQuad;

// One drawn shape for the whole arc: its inner and outer faces, its top and
// its two ends, in the arc object's frame (the centre at the foot).
std::shared_ptr<engine::Mesh> arcWallMesh(const CoursePiece& p, float height, float thickness, float uvTile) {
    auto m = engine::meshes::empty();
    const int steps = arcSteps(p.angle, kArcStepDegrees);
    const float inner = p.radius - thickness / 2, outer = p.radius + thickness / 2;
    const float step = p.angle / float(steps);
    // Texture length follows the middle radius and serves both faces, so their seams line up.
    // Radius 4 and angle 90 give 12 steps of 7.5 degrees, each about 0.52 m before dividing by
    // uvTile.
    const float stepLength = std::abs(step) * engine::math::kDeg2Rad * p.radius / uvTile;
    const float v = height / uvTile, across = thickness / uvTile;
    for (int i = 0; i < steps; ++i) {
        const float a0 = p.yaw + step * float(i), a1 = a0 + step;
        const float u0 = stepLength * float(i), u1 = u0 + stepLength;
        const Vec3 middle = arcPoint(1, (a0 + a1) / 2, 0);
        addQuad(*m, 0, arcPoint(inner, a0, 0), arcPoint(inner, a1, 0), arcPoint(inner, a1, height), arcPoint(inner, a0, height), -middle,
                {u0, 0}, {u1, 0}, {u1, v}, {u0, v});
        addQuad(*m, 0, arcPoint(outer, a0, 0), arcPoint(outer, a1, 0), arcPoint(outer, a1, height), arcPoint(outer, a0, height), middle,
                {u0, 0}, {u1, 0}, {u1, v}, {u0, v});
        addQuad(*m, 0, arcPoint(inner, a0, height), arcPoint(inner, a1, height), arcPoint(outer, a1, height), arcPoint(outer, a0, height),
                {0, 1, 0}, {u0, 0}, {u1, 0}, {u1, across}, {u0, across});
    }
    // The ends face away from the wall: with yaw 0 and angle 90 the first looks towards -x, the
    // last towards -z. A negative sweep swaps the signs.
    const float sign = p.angle > 0 ? 1.0f : -1.0f;
    for (const auto& [angle, facing] : {std::pair{p.yaw, -sign}, std::pair{p.yaw + p.angle, sign}}) {
        const Vec3 out = arcPoint(facing, angle + 90, 0);
        addQuad(*m, 0, arcPoint(inner, angle, 0), arcPoint(outer, angle, 0), arcPoint(outer, angle, height), arcPoint(inner, angle, height),
                out, {0, 0}, {across, 0}, {across, v}, {0, v});
    }
    return m;
}
}  // namespace

// Solid as boards: one box per step along the arc, each a little longer
// than its chord on the outside so that neighbours overlap and leave no gap.
void buildCurvedWall(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const Course& course = builder.course();
    const float height = p.height > 0 ? p.height : kDefaultWallHeight;
    const float thickness = p.thickness > 0 ? p.thickness : kDefaultWallThickness;
    engine::GameObject& o = builder.child(name);
    o.layer = scene::layers::kWall;
    // No rotation is set: yaw is already in the arc angles, and turning the object too would apply
    // it twice.
    o.transform().localPosition = p.at;
    builder.show(o, builder.registered(arcWallMesh(p, height, thickness, course.uvTile), name), p.material.empty() ? "Wall" : p.material);

    const int steps = arcSteps(p.angle, kArcStepDegrees);
    const float step = p.angle / float(steps);
    // Chord of the outer face, the longer one: radius 4, thickness 0.2 and a 7.5 degree step give
    // 2 * 4.1 * sin(3.75°), about 0.536 m.
    const float chord = 2 * (p.radius + thickness / 2) * std::sin(std::abs(step) * engine::math::kDeg2Rad / 2);
    for (int i = 0; i < steps; ++i) {
        const float middle = p.yaw + step * (float(i) + 0.5f);
        engine::GameObject& board = builder.child("Board " + std::to_string(i), &o);
        board.transform().localPosition = arcPoint(p.radius, middle, height);
        // The extra 90 degrees lay the box's z along the tangent and its x, the thickness, across
        // the wall.
        board.transform().localRotation = engine::math::euler({0, middle + 90, 0});
        builder.solidBox(board, {thickness, height, chord + 0.02f}, course.wallFriction, course.wallBounciness);
    }
}

}  // namespace course
