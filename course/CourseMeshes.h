// Geometry of the course pieces, in metres, in the piece's own frame: y up,
// the top surface at y = 0. Texture coordinates are in metres divided by
// `uvTile`, so a texture repeats every `uvTile` metres whatever the size.
#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace course {

using engine::Vec2;
using engine::Vec3;

// A centred w x d rectangle on the xz plane.
std::vector<Vec2> rectangle(float width, float depth);

// True for a convex outline of at least three points, in either winding,
// with no three points on one line.
bool isConvex(const std::vector<Vec2>& outline);
// Whether a point lies strictly inside a convex outline, at least `margin` from every edge.
bool containsWithMargin(const std::vector<Vec2>& outline, Vec2 p, float margin);

// A slab: the convex outline (x, z) from y = -thickness up to y = 0, closed.
std::shared_ptr<engine::Mesh> slab(const std::vector<Vec2>& outline, float thickness, float uvTile);

// Part of a slab's top that a piece lying over it hides: an axis-aligned
// rectangle, and how far above the top the underside of that piece lies.
struct Opening {
    Vec2 min{0}, max{0};
    float closeUpTo = 0;
};

// A width x depth rectangular slab whose top leaves out the openings (clipped
// to the slab). Wherever an opening's edge meets the top that remains (or the
// slab's own edge, or an opening with a lower underside), a skirt rises from
// the top to its `closeUpTo`, so the space below the covering piece stays
// closed from every side and what is left out can never be seen. The skirt is
// lit as the ground it stands in for.
std::shared_ptr<engine::Mesh> slabWithOpenings(float width, float depth, const std::vector<Opening>& openings, float thickness,
                                               float uvTile);

// A slab with a round opening of `radius` around `hole` (which must lie inside
// the outline, clear of its edges): the green with its cup cut out. The
// opening is left unlined, for the cup below it to line.
std::shared_ptr<engine::Mesh> slabWithHole(const std::vector<Vec2>& outline, Vec2 hole, float radius, float thickness, float uvTile,
                                           int segments = 32);

// The cup below the opening: a round wall from y = 0 down to y = -depth, seen
// from inside, and its floor. Submesh 0 is the wall, 1 the floor.
std::shared_ptr<engine::Mesh> cup(float radius, float depth, int segments = 32);

}  // namespace course
