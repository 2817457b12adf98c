/*
 * Breaks each shape into straight lines in one shared list, and adds a mark saying which stretch
 * of that list is the shape's. A shape opens its mark, adds its lines, then closes the mark, so
 * one shape must not be drawn inside another. Lines and mark both take the colour current at that
 * moment. Colliders are drawn through the box and sphere shapes, placed by their object's
 * transform.
 */
#include "engine/Gizmos.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// Any unit vector square to `dir`.
Vec3 squareTo(Vec3 dir) {
    // The cross product vanishes when both vectors are parallel, so a steep `dir` is crossed with
    // the x axis instead of y. Straight up, (0, 1, 0), gives (0, 0, -1). `dir` must have length 1
    // for the 0.9 limit to mean steepness.
    const Vec3 other = std::abs(dir.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return glm::normalize(glm::cross(dir, other));
}
// Signs are dropped so that a mirrored object still gets a positive size: (1, -3, 2) gives 3.
float largestAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

Gizmos& gizmos() { return Engine::current().gizmos; }

// Room for a few dozen markers of every kind, so a level's first debug frame already fits.
Gizmos::Gizmos() {
    lines_.reserve(4096);
    marks_.reserve(256);
}

void Gizmos::clear() {
    lines_.clear();
    marks_.clear();
    color = Color::white();
}

// Notes where the shape's lines will begin, as an index, which stays right when the list grows and
// moves. The count is 0 until endMark works it out from the lines added since.
GizmoMark& Gizmos::beginMark(GizmoShape shape, Vec3 position, Vec3 span) {
    marks_.push_back({shape, position, span, color, int(lines_.size()), 0});
    return marks_.back();
}

void Gizmos::endMark() { marks_.back().lineCount = int(lines_.size()) - marks_.back().firstLine; }

void Gizmos::line(Vec3 from, Vec3 to) {
    beginMark(GizmoShape::Line, from, to - from);
    addLine(from, to);
    endMark();
}

// The head's four barbs lean back from the tip, a quarter of the arrow long
// (within bounds), so it reads from above and from the side.
void Gizmos::arrow(Vec3 from, Vec3 to) {
    beginMark(GizmoShape::Arrow, from, to - from);
    addLine(from, to);
    const float length = glm::length(to - from);
    // An arrow of no length has no direction, and dividing by it would spoil the barbs, so it
    // stays a single line without a head.
    if (length > 0) {
        const Vec3 dir = (to - from) / length;
        const Vec3 side = squareTo(dir), up = glm::cross(side, dir);
        // A length of 1 gives a head of 0.25, with barbs reaching 0.125 to the side. A length of
        // 0.1 is raised to 0.05, and one of 10 is cut to 0.5.
        const float head = std::clamp(length * 0.25f, 0.05f, 0.5f);
        for (const Vec3 barb : {side, -side, up, -up}) addLine(to, to - dir * head + barb * (head * 0.5f));
    }
    endMark();
}

void Gizmos::wireBox(const Mat4& boxToWorld) {
    // The matrix's first three columns are the box's edges in the world, so their lengths give its
    // size even when it is turned.
    const Vec3 size{glm::length(Vec3(boxToWorld[0])), glm::length(Vec3(boxToWorld[1])), glm::length(Vec3(boxToWorld[2]))};
    beginMark(GizmoShape::WireBox, Vec3(boxToWorld[3]), size);
    Vec3 corner[8];
    // Bits 0, 1 and 2 of the index pick the side on x, y and z: corner 5 (binary 101) is +x, -y,
    // +z. The edge loop goes only from a clear bit to a set one, so each of the 12 edges is drawn
    // once.
    for (int i = 0; i < 8; ++i)
        corner[i] = Vec3(boxToWorld * Vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1));
    // Corners one bit apart share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) addLine(corner[i], corner[i | bit]);
    endMark();
}

// The scale acts before the move, so `size` does not stretch `centre`.
void Gizmos::wireBox(Vec3 centre, Vec3 size) { wireBox(glm::scale(glm::translate(Mat4(1), centre), size)); }

// `u` and `v` are radius vectors at right angles. The last step is a full turn, which closes the
// ring. It opens no mark, so the caller must have one open.
void Gizmos::circle(Vec3 centre, Vec3 u, Vec3 v) {
    Vec3 last = centre + u;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float a = 2.0f * math::kPi * float(i) / float(kCircleSegments);
        const Vec3 next = centre + u * std::cos(a) + v * std::sin(a);
        addLine(last, next);
        last = next;
    }
}

void Gizmos::wireSphere(Vec3 centre, float radius) {
    beginMark(GizmoShape::WireSphere, centre, Vec3(radius));
    circle(centre, {radius, 0, 0}, {0, radius, 0});
    circle(centre, {radius, 0, 0}, {0, 0, radius});
    circle(centre, {0, radius, 0}, {0, 0, radius});
    endMark();
}

void Gizmos::icon(Vec3 at, float radius) {
    beginMark(GizmoShape::Icon, at, Vec3(radius));
    const Vec3 tips[6] = {{radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}, {0, radius, 0}, {0, -radius, 0}};
    // The waist, then each of its points to the top and the bottom.
    const int waist[4] = {0, 2, 1, 3};
    // The waist order visits +x, +z, -x, -z, so each line joins neighbours; taking the tips as
    // listed would draw lines through the middle.
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = at + tips[waist[i]];
        addLine(p, at + tips[waist[(i + 1) % 4]]);
        addLine(p, at + tips[4]);
        addLine(p, at + tips[5]);
    }
    endMark();
}

void Gizmos::wireColliders(const GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && !collider->isRemoved() && collider->enabled())
            wireCollider(*collider);
}

void Gizmos::wireCollider(const Collider& c) {
    const Transform& t = c.transform();
    // The collider's centre is in the object's own space, so it is moved by the object's turn and
    // scale as well as its position.
    const Mat4 atCentre = glm::translate(t.localToWorld(), c.center);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        wireBox(glm::scale(atCentre, box->size));
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere stays round under uneven scale, taking the largest axis.
        wireSphere(Vec3(atCentre[3]), sphere->radius * largestAbs(t.lossyScale()));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // The box around it is enough to see where it stands.
        wireBox(glm::scale(atCentre, {capsule->radius * 2, std::max(capsule->height, capsule->radius * 2), capsule->radius * 2}));
    }
}

}  // namespace engine
