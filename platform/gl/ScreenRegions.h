// Where on screen a local effect can show, and how an object's part of the
// screen splits by the effects over it.
//
// A point light or the ball's shadow touches a few metres of the course, but
// a fairway or a stretch of ground is one object. Drawn whole, every pixel of
// it would run the effect's shader code; a software rasteriser pays for that
// on every pixel. So the object is drawn in scissored rectangles, each with
// the shader of just the effects whose screen rectangle covers it.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "engine/Math.h"

namespace platform::gl {

// Pixels [x0, x1) x [y0, y1), rows counted from the bottom as GL counts them.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const PixelRect& r) const { return x0 <= r.x0 && r.x1 <= x1 && y0 <= r.y0 && r.y1 <= y1; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect intersection(const PixelRect& a, const PixelRect& b);

// An axis-aligned box in the world; the default one holds nothing.
struct WorldBox {
    engine::Vec3 min{INFINITY}, max{-INFINITY};
    bool empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
};

WorldBox intersection(const WorldBox& a, const WorldBox& b);
WorldBox boundsOf(const std::array<engine::Vec3, 8>& corners);

// The pixels that a box, given by its corners in boxCorners' order, can cover, seen through
// `viewProjection` on a `width` x `height` view: their projected box, grown to
// whole pixels; of a box that reaches behind the near plane, the outline of
// the part in front of it. A box wholly behind it gives an empty rectangle.
PixelRect screenRectOf(const std::array<engine::Vec3, 8>& corners, const engine::Mat4& viewProjection, int width, int height);

// The corners of the world box [min, max].
std::array<engine::Vec3, 8> boxCorners(engine::Vec3 min, engine::Vec3 max);

// The world corners of a local box [min, max] placed by `model`.
std::array<engine::Vec3, 8> placedBoxCorners(engine::Vec3 min, engine::Vec3 max, const engine::Mat4& model);

struct ScreenRegion {
    PixelRect rect;
    int effects = 0;   // bit i: effect i covers the whole rectangle
};

inline constexpr int kMaxRegionEffects = 8;
// The grid that at most kMaxRegionEffects rectangles cut an area into.
inline constexpr int kMaxScreenRegions = (2 * kMaxRegionEffects + 1) * (2 * kMaxRegionEffects + 1);
using ScreenRegions = std::array<ScreenRegion, kMaxScreenRegions>;

// Splits `area` into rectangles that tile it exactly, on each of which every
// effect either covers all or none. Effects past kMaxRegionEffects are ignored.
// Side by side cells with the same effects are joined, and so are rows of
// the same cells, so one effect inside the area gives five rectangles.
// Returns how many rectangles were written to `out`.
int splitByEffects(const PixelRect& area, std::span<const PixelRect> effects, ScreenRegions& out);

}  // namespace platform::gl
