// Ground that the view cannot see because a solid box stands between it and
// the eye: each frame, the flat, upward-facing part of a mesh is drawn without
// the shadows that the boxes in view cast on it from the eye.
//
// From the low camera of a hole, the ground on either side of the course
// lies behind the walls and the playing slabs: a fifth of the view's pixels.
// Under a software rasteriser with multisampling, a pixel that the depth test
// throws away still costs its whole shading, so that ground is cut out before
// it is drawn. The cut is exact and on the safe side: the box is first shrunk
// by a few millimetres, so every point left out is truly behind it, and each
// remaining piece is grown by a millimetre over its neighbours, so no crack
// opens between pieces that meet.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace platform::gl {

struct FloorVertex {
    engine::Vec3 position{0}, normal{0, 1, 0};
    engine::Vec2 uv{0};
    // The sky's rim light here, as the whole triangle would have it. The
    // vertex shader works it out from the view at each corner, so at the
    // corners of cut pieces it would differ, and shift with every cut.
    float rim = 0;
};

// A triangle of a mesh's floor: horizontal, facing up (+y) in the mesh's
// own space, in the mesh's winding.
struct FloorTriangle {
    std::array<FloorVertex, 3> v;
    // Edge k, from corner k to the next, is the floor's own border: no other
    // floor triangle meets it there, so cut pieces need not reach over it.
    std::array<bool, 3> border{};
};

// Marks the edges of the triangles that no other of them shares.
void markBorders(std::span<FloorTriangle> floor);

// Whether a triangle belongs to its mesh's floor: its corners at one height,
// their normals pointing straight up.
bool isFloorTriangle(const FloorTriangle& t);

// A convex outline on a floor's plane, in (x, z), counter-clockwise.
struct Shadow {
    std::array<engine::Vec2, 8> points{};
    int count = 0;
    engine::Vec2 min{0}, max{0};
};

// What the box with these corners hides of the plane y = planeY from the eye,
// all in one space: the eye's central projection of the box onto the plane.
// False when the box does not lie between the plane and the eye (a corner on
// the plane or below, or at the eye's height or above), so it hides nothing
// certain. The corners are taken as they come: shrink the box first.
bool shadowOf(const std::array<engine::Vec3, 8>& corners, engine::Vec3 eye, float planeY, Shadow& out);

// Moves each face of the box [min, max], placed by `model`, `margin` (world
// units) towards the middle, but never past a quarter of the box's size.
void shrinkBox(engine::Vec3& min, engine::Vec3& max, const engine::Mat4& model, float margin);

// Appends, as triangles in the triangle's winding, the parts of `t` outside
// every shadow (which lie in t's plane). A triangle that no shadow touches is
// appended whole; the pieces of a cut one are grown by `grow` beyond their
// edges, but not beyond the floor's border. Returns how many vertices it appended.
int appendVisiblePart(const FloorTriangle& t, std::span<const Shadow> shadows, float grow, std::vector<FloorVertex>& out);

// Whether a mesh is a closed box: every triangle lies in a face of its
// bounds, and together they cover each of the six faces once.
bool fillsItsBounds(const engine::Mesh& mesh);

}  // namespace platform::gl
