/*
 * Turns a slab with a rectangular opening into separate rectangles, each with its own mesh and
 * box. Sizes left at zero are filled in first, then the opening is clipped to the slab and the
 * rest is split into parts. Whether an opening fits is a separate question, which building does
 * not ask.
 */
#include "course/HoledFairway.h"

#include <algorithm>
#include <string>

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "course/CourseMeshes.h"
#include "hole/SceneNames.h"

namespace course {

using engine::Vec2;

namespace {
// In metres: parts thinner than this are dropped, and openingFits uses it as slack for rounding.
constexpr float kMinPart = 1e-4f;
constexpr Vec2 kDefaultSize{2, 2};
constexpr Vec2 kDefaultOpening{1, 1};

// Each component falls back on its own: {3, 0} with fallback {2, 2} gives {3, 2}.
Vec2 orDefault(Vec2 v, Vec2 fallback) { return {v.x > 0 ? v.x : fallback.x, v.y > 0 ? v.y : fallback.y}; }
}  // namespace

std::vector<SlabPart> partsAroundOpening(Vec2 size, Vec2 opening, Vec2 openingSize) {
    const float x0 = -size.x / 2, x1 = size.x / 2, z0 = -size.y / 2, z1 = size.y / 2;
    const float ox0 = std::max(x0, opening.x - openingSize.x / 2), ox1 = std::min(x1, opening.x + openingSize.x / 2);
    const float oz0 = std::max(z0, opening.y - openingSize.y / 2), oz1 = std::min(z1, opening.y + openingSize.y / 2);
    struct Bounds {
        float left, right, near, far;
    };
    // The side pieces span only the opening's depth, so no two parts overlap. A 4 x 6 slab with a
    // 1 x 1 opening at (0.5, 1) gives strips of 4 x 3.5 and 4 x 1.5, then sides of 2 x 1 and 1 x
    // 1: 23 square metres, the slab less its opening.
    const Bounds bounds[] = {{x0, x1, z0, oz0}, {x0, x1, oz1, z1}, {x0, ox0, oz0, oz1}, {ox1, x1, oz0, oz1}};
    std::vector<SlabPart> parts;
    for (const Bounds& b : bounds)
        if (b.right - b.left > kMinPart && b.far - b.near > kMinPart)
            parts.push_back({{(b.left + b.right) / 2, (b.near + b.far) / 2}, {b.right - b.left, b.far - b.near}});
    return parts;
}

bool openingFits(Vec2 size, Vec2 opening, Vec2 openingSize) {
    if (openingSize.x <= 0 || openingSize.y <= 0) return false;
    const Vec2 lo = opening - openingSize / 2.0f, hi = opening + openingSize / 2.0f;
    const Vec2 half = size / 2.0f;
    // The slack lets an opening lie flush with an edge.
    if (lo.x < -half.x - kMinPart || hi.x > half.x + kMinPart || lo.y < -half.y - kMinPart || hi.y > half.y + kMinPart) return false;
    // An opening across the whole width or length would cut the slab in two.
    return hi.x - lo.x < size.x - kMinPart && hi.y - lo.y < size.y - kMinPart;
}

// Each part is a slab of its own on its own box, named after the piece.
void CourseBuilder::buildHoledFairway(const CoursePiece& p, const std::string& name) {
    engine::GameObject& o = placed(p, name, scene::layers::kFairway);
    const float thickness = p.size.y > 0 ? p.size.y : kDefaultSlabThickness;
    const Vec2 size = orDefault({p.size.x, p.size.z}, kDefaultSize);
    const std::vector<SlabPart> parts = partsAroundOpening(size, p.opening, orDefault(p.openingSize, kDefaultOpening));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The number counts the parts kept, so it does not tell which side a part is on.
        const std::string partName = name + " Part " + std::to_string(i);
        engine::GameObject& part = child(partName, &o);
        part.transform().localPosition = {parts[i].centre.x, 0, parts[i].centre.y};
        show(part, registered(slab(rectangle(parts[i].size.x, parts[i].size.y), thickness, course_.uvTile), partName),
             p.material.empty() ? "Fairway" : p.material);
        solidBox(part, {parts[i].size.x, thickness, parts[i].size.y}, course_.surfaceFriction, 0);
    }
}

// Uses the same defaults as buildHoledFairway, so the answer concerns the sizes that would be
// built; keep the two in step.
bool CourseBuilder::holedFairwayFits(const CoursePiece& p) const {
    return openingFits(orDefault({p.size.x, p.size.z}, kDefaultSize), p.opening, orDefault(p.openingSize, kDefaultOpening));
}

}  // namespace course
