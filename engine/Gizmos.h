// Editor markers: lines and wire shapes that behaviours draw from
// OnDrawGizmos, so a designer sees what a scene holds (trigger volumes, push
// directions, exits, the start, the fall limit). Only the debug view
// (App::debugView) shows them.
//
// Once a frame, after LateUpdate and before the scene is drawn, the engine
// empties the list and calls OnDrawGizmos on every active behaviour; the
// window draws the lines over the 3D view, before the GUI. With the debug
// view off the engine calls nothing and the list stays empty.
//
// Every shape becomes lines in the colour current when it was drawn, and is
// also listed as one mark (what it is, where) for whoever needs to know what
// was drawn rather than how. The lists keep their room from frame to frame:
// once grown, drawing allocates nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

enum class GizmoShape : std::uint8_t { Line, Arrow, WireBox, WireSphere, Icon };

struct GizmoLine {
    Vec3 from{0}, to{0};
    Color color;
};

// One shape as drawn: where it stands, and the lines [firstLine, firstLine + lineCount) that draw it.
struct GizmoMark {
    GizmoShape shape = GizmoShape::Line;
    Vec3 position{0};       // a line's or arrow's start; a box's, sphere's or icon's centre
    Vec3 span{0};           // a line's or arrow's end minus its start; a box's size along its own axes; a sphere's or icon's radius on each axis
    Color color;
    int firstLine = 0, lineCount = 0;
};

class Gizmos {
public:
    Gizmos();

    Color color = Color::white();   // of what is drawn next; white again before each behaviour draws

    void line(Vec3 from, Vec3 to);
    // A line with a head at `to`.
    void arrow(Vec3 from, Vec3 to);
    // The unit box about the origin, placed by `boxToWorld`.
    void wireBox(const Mat4& boxToWorld);
    void wireBox(Vec3 centre, Vec3 size);
    // Three great circles.
    void wireSphere(Vec3 centre, float radius);
    // What an editor shows as a picture: a small wire diamond at `at`.
    void icon(Vec3 at, float radius = kIconRadius);
    // The shapes of the object's colliders (boxes, spheres, capsules) where
    // the physics has them. A triangle mesh is left out: its lines would
    // cost more than they show.
    void wireColliders(const GameObject& object);

    void clear();
    bool empty() const { return lines_.empty(); }
    const std::vector<GizmoLine>& lines() const { return lines_; }
    const std::vector<GizmoMark>& marks() const { return marks_; }

    static constexpr float kIconRadius = 0.25f;
    static constexpr int kCircleSegments = 24;

private:
    GizmoMark& beginMark(GizmoShape shape, Vec3 position, Vec3 span);
    void endMark();
    void addLine(Vec3 from, Vec3 to) { lines_.push_back({from, to, color}); }
    void circle(Vec3 centre, Vec3 u, Vec3 v);
    void wireCollider(const Collider& c);

    std::vector<GizmoLine> lines_;
    std::vector<GizmoMark> marks_;
};

// The running engine's markers.
Gizmos& gizmos();

}  // namespace engine
