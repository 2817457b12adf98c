#include "course/CourseMeshes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/MeshBuilder.h"

namespace course {

namespace {

constexpr float kTwoPi = 2.0f * engine::math::kPi;

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

using engine::meshes::addQuad;
using engine::meshes::addTriangle;

Vec3 at(Vec2 p, float y) { return {p.x, y, p.y}; }

// The outer wall of a slab, one quad per outline edge, facing away from the centre.
void addSides(engine::Mesh& m, const std::vector<Vec2>& outline, float thickness, float uvTile) {
    Vec2 centre{0};
    for (Vec2 p : outline) centre += p;
    centre /= float(outline.size());
    float along = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        Vec2 n2{q.y - p.y, -(q.x - p.x)};
        if (glm::dot(n2, (p + q) * 0.5f - centre) < 0) n2 = -n2;
        const Vec3 n = glm::normalize(Vec3{n2.x, 0, n2.y});
        const float len = glm::length(q - p);
        const float u0 = along / uvTile, u1 = (along + len) / uvTile, v = thickness / uvTile;
        addQuad(m, 0, at(p, -thickness), at(q, -thickness), at(q, 0), at(p, 0), n, {u0, 0}, {u1, 0}, {u1, v}, {u0, v});
        along += len;
    }
}

// Where the ray from `from` along `dir` leaves the convex outline.
Vec2 exitPoint(const std::vector<Vec2>& outline, Vec2 from, Vec2 dir) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], e = outline[(i + 1) % outline.size()] - p;
        const float denom = cross2(dir, e);
        if (std::abs(denom) < 1e-9f) continue;
        const float t = cross2(p - from, e) / denom;
        const float s = cross2(p - from, dir) / denom;
        if (t > 0 && s >= -1e-5f && s <= 1 + 1e-5f) best = std::min(best, t);
    }
    assert(best < std::numeric_limits<float>::max() && "the point must lie inside the outline");
    return from + dir * best;
}

// How far the cells around a green's hole reach from its centre, in radii.
constexpr float kRingReach = 3;

// The part of a convex polygon on one side of the line where coordinate
// `axis` (0: x, 1: the second) equals `bound`: the side above it or below it.
std::vector<Vec2> clipped(const std::vector<Vec2>& polygon, int axis, float bound, bool keepAbove) {
    auto side = [&](Vec2 p) { return keepAbove ? p[axis] - bound : bound - p[axis]; };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return out;
}

float polygonArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::abs(twice) * 0.5f;
}

// The polygon with those of `points` that lie inside its edges added in
// their places, so a neighbour that has vertices there shares them: a vertex
// in the middle of a neighbour's edge would leave a crack of stray pixels.
std::vector<Vec2> withPointsOnEdges(const std::vector<Vec2>& polygon, const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], e = polygon[(i + 1) % polygon.size()] - p;
        const float length2 = glm::dot(e, e);
        out.push_back(p);
        std::vector<std::pair<float, Vec2>> along;
        for (Vec2 x : points) {
            const float t = glm::dot(x - p, e) / std::max(length2, 1e-12f);
            if (t > 1e-4f && t < 1 - 1e-4f && std::abs(cross2(e, x - p)) < 1e-5f * std::sqrt(length2)) along.push_back({t, x});
        }
        std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [t, x] : along) out.push_back(x);
    }
    return out;
}

// A convex polygon's top at y = 0 and its bottom at -thickness, as fans
// around its centre: every edge of the polygon is an edge of a triangle.
void addFlatPolygon(engine::Mesh& m, const std::vector<Vec2>& polygon, float thickness, float uvTile) {
    Vec2 centre{0};
    for (Vec2 p : polygon) centre += p;
    centre /= float(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (std::abs(cross2(a - centre, b - centre)) < 1e-10f) continue;
        for (float y : {0.0f, -thickness})
            addTriangle(m, 0, at(centre, y), at(a, y), at(b, y), {0, y == 0 ? 1.0f : -1.0f, 0}, centre / uvTile, a / uvTile, b / uvTile);
    }
}

// Points that one computation and another give a hair apart become one:
// triangles that meet must meet at the very same vertices.
class Welder {
public:
    Vec2 operator()(Vec2 p) {
        for (Vec2 q : points_)
            if (glm::dot(p - q, p - q) < 1e-10f) return q;
        points_.push_back(p);
        return p;
    }
    std::vector<Vec2> operator()(std::vector<Vec2> polygon) {
        for (Vec2& p : polygon) p = (*this)(p);
        return polygon;
    }

private:
    std::vector<Vec2> points_;
};

// The ring between a round opening and the convex cell around it: a pair of
// points, on the circle and on the cell's edge, at each of its angles.
struct HoleRing {
    std::vector<Vec2> inner, outer;
};

HoleRing holeRing(const std::vector<Vec2>& cell, Vec2 hole, float radius, int segments) {
    // Angles around the hole: the circle's own plus the cell's corners, so
    // the ring follows the cell's edge exactly.
    std::vector<float> angles;
    for (int s = 0; s < segments; ++s) angles.push_back(kTwoPi * float(s) / float(segments));
    for (Vec2 corner : cell) {
        float a = std::atan2(corner.y - hole.y, corner.x - hole.x);
        angles.push_back(a < 0 ? a + kTwoPi : a);
    }
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-5f; }), angles.end());
    HoleRing ring;
    for (float a : angles) {
        const Vec2 d{std::cos(a), std::sin(a)};
        ring.inner.push_back(hole + d * radius);
        ring.outer.push_back(exitPoint(cell, hole, d));
    }
    return ring;
}

// The ring's top and bottom. The opening has no wall of its own: the cup's
// wall lines it, and two faces in one place would flicker in the depth test.
void addHoleRing(engine::Mesh& m, const HoleRing& ring, float thickness, float uvTile) {
    for (std::size_t k = 0; k < ring.inner.size(); ++k) {
        const std::size_t next = (k + 1) % ring.inner.size();
        const Vec2 in0 = ring.inner[k], in1 = ring.inner[next], out0 = ring.outer[k], out1 = ring.outer[next];
        for (float y : {0.0f, -thickness})
            addQuad(m, 0, at(in0, y), at(out0, y), at(out1, y), at(in1, y), {0, y == 0 ? 1.0f : -1.0f, 0}, in0 / uvTile,
                    out0 / uvTile, out1 / uvTile, in1 / uvTile);
    }
}

}  // namespace

std::vector<Vec2> rectangle(float width, float depth) {
    const float w = width / 2, d = depth / 2;
    return {{-w, -d}, {w, -d}, {w, d}, {-w, d}};
}

bool isConvex(const std::vector<Vec2>& outline) {
    if (outline.size() < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()], c = outline[(i + 2) % outline.size()];
        const float turn = cross2(b - a, c - b);
        if (std::abs(turn) < 1e-9f) return false;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool containsWithMargin(const std::vector<Vec2>& outline, Vec2 p, float margin) {
    if (!isConvex(outline)) return false;
    const float winding = cross2(outline[1] - outline[0], outline[2] - outline[1]) > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], e = outline[(i + 1) % outline.size()] - a;
        const float distance = winding * cross2(e, p - a) / glm::length(e);
        if (distance <= margin) return false;
    }
    return true;
}

std::shared_ptr<engine::Mesh> slab(const std::vector<Vec2>& outline, float thickness, float uvTile) {
    assert(isConvex(outline) && thickness > 0 && uvTile > 0);
    auto m = engine::meshes::empty(1);
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        const Vec2 a = outline[0], b = outline[i], c = outline[i + 1];
        addTriangle(*m, 0, at(a, 0), at(b, 0), at(c, 0), {0, 1, 0}, a / uvTile, b / uvTile, c / uvTile);
        addTriangle(*m, 0, at(a, -thickness), at(b, -thickness), at(c, -thickness), {0, -1, 0}, a / uvTile, b / uvTile, c / uvTile);
    }
    addSides(*m, outline, thickness, uvTile);
    m->computeBounds();
    return m;
}

namespace {

// Sorted cut positions along one axis, without near repeats.
std::vector<float> cuts(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return b - a < 1e-5f; }), v.end());
    return v;
}

// The openings' cells of a grid cut at every opening edge: for each cell, the
// lowest underside above it, or a negative value where the top remains.
struct OpeningGrid {
    std::vector<float> xs, zs;
    std::vector<float> closeUpTo;
    int columns() const { return int(xs.size()) - 1; }
    int rows() const { return int(zs.size()) - 1; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < columns() && j < rows(); }
    float height(int i, int j) const { return inside(i, j) ? closeUpTo[std::size_t(j * columns() + i)] : -1.0f; }
};

OpeningGrid openingGrid(float width, float depth, const std::vector<Opening>& openings) {
    const Vec2 lo{-width / 2, -depth / 2}, hi{width / 2, depth / 2};
    std::vector<Opening> clipped;
    std::vector<float> xs{lo.x, hi.x}, zs{lo.y, hi.y};
    for (const Opening& o : openings) {
        const Vec2 a = glm::max(o.min, lo), b = glm::min(o.max, hi);
        if (b.x - a.x < 1e-5f || b.y - a.y < 1e-5f) continue;
        clipped.push_back({a, b, std::max(o.closeUpTo, 0.0f)});
        xs.insert(xs.end(), {a.x, b.x});
        zs.insert(zs.end(), {a.y, b.y});
    }
    OpeningGrid g{cuts(std::move(xs)), cuts(std::move(zs)), {}};
    g.closeUpTo.assign(std::size_t(g.columns() * g.rows()), -1.0f);
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i) {
            const Vec2 centre{(g.xs[i] + g.xs[i + 1]) / 2, (g.zs[j] + g.zs[j + 1]) / 2};
            float& h = g.closeUpTo[std::size_t(j * g.columns() + i)];
            for (const Opening& o : clipped)
                if (centre.x > o.min.x && centre.x < o.max.x && centre.y > o.min.y && centre.y < o.max.y)
                    h = h < 0 ? o.closeUpTo : std::min(h, o.closeUpTo);
        }
    return g;
}

// A vertical quad on the edge p-q, from the top up to `height`, facing
// `outward`. It stands in for the ground it hides, seen through the gap under
// a playing surface, so it is lit as that ground: its normal points up.
void addSkirt(engine::Mesh& m, Vec2 p, Vec2 q, float height, Vec2 outward, float uvTile) {
    const float along = glm::length(q - p) / uvTile, v = height / uvTile;
    addQuad(m, 0, at(p, 0), at(q, 0), at(q, height), at(p, height), {0, 1, 0}, {0, 0}, {along, 0}, {along, v}, {0, v},
            {outward.x, 0, outward.y});
}

}  // namespace

std::shared_ptr<engine::Mesh> slabWithOpenings(float width, float depth, const std::vector<Opening>& openings, float thickness,
                                               float uvTile) {
    assert(width > 0 && depth > 0 && thickness > 0 && uvTile > 0);
    const OpeningGrid g = openingGrid(width, depth, openings);
    auto m = engine::meshes::empty(1);
    // The top that remains, a quad per run of its cells along each row.
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns();) {
            if (g.height(i, j) >= 0) {
                ++i;
                continue;
            }
            int end = i;
            while (end < g.columns() && g.height(end, j) < 0) ++end;
            const Vec2 a{g.xs[i], g.zs[j]}, b{g.xs[end], g.zs[j]}, c{g.xs[end], g.zs[j + 1]}, d{g.xs[i], g.zs[j + 1]};
            addQuad(*m, 0, at(a, 0), at(b, 0), at(c, 0), at(d, 0), {0, 1, 0}, a / uvTile, b / uvTile, c / uvTile, d / uvTile);
            i = end;
        }
    // Skirts around each opening cell, where its neighbour is lower.
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i) {
            const float h = g.height(i, j);
            if (h <= 0) continue;
            const Vec2 p00{g.xs[i], g.zs[j]}, p10{g.xs[i + 1], g.zs[j]}, p11{g.xs[i + 1], g.zs[j + 1]}, p01{g.xs[i], g.zs[j + 1]};
            if (g.height(i - 1, j) < h) addSkirt(*m, p00, p01, h, {-1, 0}, uvTile);
            if (g.height(i + 1, j) < h) addSkirt(*m, p10, p11, h, {1, 0}, uvTile);
            if (g.height(i, j - 1) < h) addSkirt(*m, p00, p10, h, {0, -1}, uvTile);
            if (g.height(i, j + 1) < h) addSkirt(*m, p01, p11, h, {0, 1}, uvTile);
        }
    const std::vector<Vec2> outline = rectangle(width, depth);
    addQuad(*m, 0, at(outline[0], -thickness), at(outline[1], -thickness), at(outline[2], -thickness), at(outline[3], -thickness),
            {0, -1, 0}, outline[0] / uvTile, outline[1] / uvTile, outline[2] / uvTile, outline[3] / uvTile);
    addSides(*m, outline, thickness, uvTile);
    m->computeBounds();
    return m;
}

std::shared_ptr<engine::Mesh> slabWithHole(const std::vector<Vec2>& outline, Vec2 hole, float radius, float thickness, float uvTile,
                                           int segments) {
    assert(containsWithMargin(outline, hole, radius) && thickness > 0 && uvTile > 0 && segments >= 8);
    auto m = engine::meshes::empty(1);
    // The lines of a square around the hole cut the outline into up to nine
    // cells. The middle one holds the hole and a ring of quads around it; the
    // others are a few large triangles each. Wedges from the hole out to the
    // outline would each be long and thin, and a rasteriser sets up every
    // screen tile that a triangle's bounds touch.
    const float reach = radius * kRingReach;
    const float xs[] = {hole.x - reach, hole.x + reach}, zs[] = {hole.y - reach, hole.y + reach};
    auto cellAt = [&](int column, int row) {
        std::vector<Vec2> cell = outline;
        if (column > 0) cell = clipped(cell, 0, xs[column - 1], true);
        if (column < 2) cell = clipped(cell, 0, xs[column], false);
        if (row > 0) cell = clipped(cell, 1, zs[row - 1], true);
        if (row < 2) cell = clipped(cell, 1, zs[row], false);
        return cell;
    };
    Welder weld;
    HoleRing ring = holeRing(weld(cellAt(1, 1)), hole, radius, segments);
    ring.outer = weld(ring.outer);
    addHoleRing(*m, ring, thickness, uvTile);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            if (column == 1 && row == 1) continue;
            const std::vector<Vec2> cell = weld(cellAt(column, row));
            if (polygonArea(cell) >= 1e-8f) addFlatPolygon(*m, withPointsOnEdges(cell, ring.outer), thickness, uvTile);
        }
    addSides(*m, outline, thickness, uvTile);
    m->computeBounds();
    return m;
}

std::shared_ptr<engine::Mesh> cup(float radius, float depth, int segments) {
    assert(radius > 0 && depth > 0 && segments >= 8);
    auto m = engine::meshes::empty(2);
    for (int s = 0; s < segments; ++s) {
        const float a0 = kTwoPi * float(s) / float(segments), a1 = kTwoPi * float(s + 1) / float(segments);
        const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const Vec2 p0 = d0 * radius, p1 = d1 * radius;
        const Vec3 inward = -glm::normalize(Vec3{d0.x + d1.x, 0, d0.y + d1.y});
        const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
        addQuad(*m, 0, at(p0, -depth), at(p1, -depth), at(p1, 0), at(p0, 0), inward, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        addTriangle(*m, 1, at({0, 0}, -depth), at(p0, -depth), at(p1, -depth), {0, 1, 0}, {0.5f, 0.5f}, d0 * 0.5f + 0.5f,
                    d1 * 0.5f + 0.5f);
    }
    m->computeBounds();
    return m;
}

}  // namespace course
