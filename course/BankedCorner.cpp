#include "course/BankedCorner.h"

#include <algorithm>
#include <cmath>

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "course/CurvedWall.h"
#include "engine/MeshBuilder.h"
#include "hole/SceneNames.h"

namespace course {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::meshes::addQuad;
using engine::meshes::addTriangle;

constexpr float kBankStepDegrees = 6;
constexpr int kBankRings = 8;

struct BankShape {
    float inner = 0, outer = 0, yaw = 0, angle = 0, rise = 0, thickness = 0;
    Vec3 top(int ring, int step, int steps) const {
        const float across = float(ring) / kBankRings, along = float(step) / float(steps);
        return arcPoint(inner + (outer - inner) * across, yaw + angle * along, bankHeight(rise, across, along));
    }
};

Vec2 uvOf(Vec3 p, float uvTile) { return {p.x / uvTile, p.z / uvTile}; }

void addTopCell(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float uvTile) {
    const bool pointed = glm::length(a - b) < 1e-4f;   // the cell at the centre of a bank with no inner edge
    Vec3 n = glm::normalize(glm::cross(c - a, pointed ? d - a : b - a));
    if (n.y < 0) n = -n;
    if (pointed) addTriangle(m, 0, a, c, d, n, uvOf(a, uvTile), uvOf(c, uvTile), uvOf(d, uvTile), n);
    else addQuad(m, 0, a, b, c, d, n, uvOf(a, uvTile), uvOf(b, uvTile), uvOf(c, uvTile), uvOf(d, uvTile), n);
}

// The top as rings of cells, the underside flat, and sides closing it all round.
std::shared_ptr<engine::Mesh> bankMesh(const BankShape& s, float uvTile) {
    auto m = engine::meshes::empty();
    const int steps = arcSteps(s.angle, kBankStepDegrees);
    auto below = [&](Vec3 p) { return Vec3{p.x, -s.thickness, p.z}; };
    for (int i = 0; i < steps; ++i) {
        for (int r = 0; r < kBankRings; ++r)
            addTopCell(*m, s.top(r, i, steps), s.top(r, i + 1, steps), s.top(r + 1, i + 1, steps), s.top(r + 1, i, steps), uvTile);
        const Vec3 in0 = s.top(0, i, steps), in1 = s.top(0, i + 1, steps);
        const Vec3 out0 = s.top(kBankRings, i, steps), out1 = s.top(kBankRings, i + 1, steps);
        const Vec3 outward = arcPoint(1, s.yaw + s.angle * (float(i) + 0.5f) / float(steps), 0);
        addQuad(*m, 0, below(out0), below(out1), out1, out0, outward, uvOf(out0, uvTile), uvOf(out1, uvTile), uvOf(out1, uvTile),
                uvOf(out0, uvTile), outward);
        addQuad(*m, 0, below(in0), below(out0), below(out1), below(in1), {0, -1, 0}, uvOf(in0, uvTile), uvOf(out0, uvTile),
                uvOf(out1, uvTile), uvOf(in1, uvTile), {0, -1, 0});
        if (s.inner > 1e-3f)
            addQuad(*m, 0, below(in0), below(in1), in1, in0, -outward, uvOf(in0, uvTile), uvOf(in1, uvTile), uvOf(in1, uvTile),
                    uvOf(in0, uvTile), -outward);
    }
    // The two straight edges lie level, so their sides are plain rectangles.
    const float sign = s.angle > 0 ? 1.0f : -1.0f;
    for (const auto& [step, facing] : {std::pair{0, -sign}, std::pair{steps, sign}}) {
        const Vec3 a = s.top(0, step, steps), b = s.top(kBankRings, step, steps);
        const Vec3 out = arcPoint(facing, s.yaw + s.angle * float(step) / float(steps) + 90, 0);
        addQuad(*m, 0, below(a), below(b), b, a, out, {0, 0}, {1, 0}, {1, 1}, {0, 1}, out);
    }
    return m;
}
}  // namespace

// Level along the inner edge, rising with the square of the way across (a
// ball on the inner part rolls nearly flat), and eased in and out over the
// sweep so the straight edges stay level with the lanes.
float bankHeight(float rise, float across, float along) {
    return rise * across * across * std::sin(engine::math::kPi * std::clamp(along, 0.0f, 1.0f));
}

void buildBankedCorner(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const Course& course = builder.course();
    BankShape s;
    s.outer = p.radius;
    s.inner = std::max(0.0f, p.radius - (p.size.x > 0 ? p.size.x : kDefaultBankWidth));
    s.yaw = p.yaw;
    s.angle = p.angle;
    s.rise = p.height > 0 ? p.height : kDefaultBankRise;
    s.thickness = p.size.y > 0 ? p.size.y : kDefaultSlabThickness;
    engine::GameObject& o = builder.child(name);
    o.layer = scene::layers::kFairway;
    o.transform().localPosition = p.at;
    auto mesh = builder.registered(bankMesh(s, course.uvTile), name);
    builder.show(o, mesh, p.material.empty() ? "Fairway" : p.material);
    builder.solidMesh(o, mesh);
}

}  // namespace course
