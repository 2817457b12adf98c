#include "platform/gl/HiddenGround.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform::gl {

using engine::Vec2;
using engine::Vec3;

namespace {

// A convex piece of a floor triangle, counter-clockwise in (x, z). Each cut
// by a half-plane adds at most one corner.
constexpr int kMaxCorners = 24;
constexpr int kMaxPieces = 64;
struct Piece {
    std::array<Vec2, kMaxCorners> p{};
    int n = 0;
    Vec2 min{0}, max{0};
};

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 flat(Vec3 p) { return {p.x, p.z}; }

float twiceArea(const Piece& q) {
    float a = 0;
    for (int i = 0; i < q.n; ++i) a += cross(q.p[i], q.p[(i + 1) % q.n]);
    return a;
}

void measure(Piece& q) {
    q.min = q.max = q.p[0];
    for (int i = 1; i < q.n; ++i) {
        q.min = glm::min(q.min, q.p[i]);
        q.max = glm::max(q.max, q.p[i]);
    }
}

bool boundsOverlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// The part of q on the left of the line a -> b (side 1) or on its right
// (side -1). False if it would need more corners than a piece holds.
bool clip(const Piece& q, Vec2 a, Vec2 b, float side, Piece& out) {
    out.n = 0;
    const Vec2 d = b - a;
    for (int i = 0; i < q.n; ++i) {
        const Vec2 cur = q.p[i], next = q.p[(i + 1) % q.n];
        const float sc = side * cross(d, cur - a), sn = side * cross(d, next - a);
        if (out.n + 2 > kMaxCorners) return false;
        if (sc >= 0) out.p[out.n++] = cur;
        if ((sc >= 0) != (sn >= 0)) out.p[out.n++] = cur + (next - cur) * (sc / (sc - sn));
    }
    if (out.n >= 3) measure(out);
    return true;
}

// Cuts one shadow out of `count` pieces into `kept`; false if the pieces
// outgrow their room.
bool cutOut(const Shadow& s, const Piece* pieces, int count, Piece* kept, int& keptCount, float tiny) {
    keptCount = 0;
    auto keep = [&](const Piece& q) {
        if (keptCount == kMaxPieces) return false;
        kept[keptCount++] = q;
        return true;
    };
    for (int k = 0; k < count; ++k) {
        const Piece& q = pieces[k];
        if (!boundsOverlap(q.min, q.max, s.min, s.max)) {
            if (!keep(q)) return false;
            continue;
        }
        Piece rest = q, outside, inside;
        for (int i = 0; i < s.count && rest.n >= 3; ++i) {
            const Vec2 a = s.points[i], b = s.points[(i + 1) % s.count];
            // The shadow is counter-clockwise: its inside is left of each edge.
            if (!clip(rest, a, b, -1, outside) || !clip(rest, a, b, 1, inside)) return false;
            if (outside.n >= 3 && twiceArea(outside) > tiny && !keep(outside)) return false;
            rest = inside;
            if (rest.n < 3 || twiceArea(rest) <= tiny) rest.n = 0;
        }
        // What is left lies inside the shadow.
    }
    return true;
}

// Moves each edge of a convex piece out by its own distance, `grow` or none:
// its corners go where the moved edges meet.
void grown(Piece& q, float grow, const std::array<Vec2, 3>& corners, const std::array<bool, 3>& border) {
    // Corners that repeat would give edges with no direction.
    std::array<Vec2, kMaxCorners> p{};
    int n = 0;
    for (int i = 0; i < q.n; ++i)
        if (glm::length(q.p[(i + 1) % q.n] - q.p[i]) > grow * 1e-3f) p[n++] = q.p[i];
    if (n < 3) return;
    const float size = glm::length(corners[1] - corners[0]) + glm::length(corners[2] - corners[1]);
    const float onLine = size * 1e-5f;
    auto distanceToLine = [](Vec2 x, Vec2 a, Vec2 b) { return std::abs(cross(b - a, x - a)) / glm::length(b - a); };
    std::array<Vec2, kMaxCorners> normals{};
    std::array<float, kMaxCorners> shift{};
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        const Vec2 d = glm::normalize(b - a);
        normals[i] = {d.y, -d.x};   // outward, for a counter-clockwise piece
        shift[i] = grow;
        for (int k = 0; k < 3; ++k)
            if (border[k] && distanceToLine(a, corners[k], corners[(k + 1) % 3]) < onLine &&
                distanceToLine(b, corners[k], corners[(k + 1) % 3]) < onLine)
                shift[i] = 0;
    }
    for (int i = 0; i < n; ++i) {
        const int before = (i + n - 1) % n;
        const Vec2 n1 = normals[before], n2 = normals[i];
        const float d1 = shift[before], d2 = shift[i];
        const float det = cross(n1, n2);
        Vec2 move;
        if (std::abs(det) < 1e-3f) {
            move = n2 * std::max(d1, d2);   // edges in line
        } else {
            move = Vec2(n2.y * d1 - n1.y * d2, n1.x * d2 - n2.x * d1) / det;
            const float length = glm::length(move);
            if (length > 4 * grow) move *= 4 * grow / length;
        }
        // A corner on the border slides along it; past the triangle's own
        // corner it would stick out of the floor, so there it stays.
        const Vec2 moved = p[i] + move;
        const bool onBorder = shift[before] == 0 || shift[i] == 0;
        bool inside = true;
        for (int k = 0; k < 3; ++k) inside = inside && cross(corners[(k + 1) % 3] - corners[k], moved - corners[k]) >= -onLine * size;
        q.p[i] = onBorder && !inside ? p[i] : moved;
    }
    q.n = n;
}

// Values at a point of the triangle's plane, from its corners.
struct Barycentric {
    Vec2 a, b, c;
    float inverse = 0;
    std::array<float, 3> at(Vec2 q) const {
        const float wb = cross(q - a, c - a) * inverse, wc = cross(b - a, q - a) * inverse;
        return {1 - wb - wc, wb, wc};
    }
};

FloorVertex vertexAt(const FloorTriangle& t, const Barycentric& bary, Vec2 q) {
    const auto w = bary.at(q);
    FloorVertex v;
    v.position = {q.x, t.v[0].position.y, q.y};
    v.normal = t.v[0].normal * w[0] + t.v[1].normal * w[1] + t.v[2].normal * w[2];
    v.uv = t.v[0].uv * w[0] + t.v[1].uv * w[1] + t.v[2].uv * w[2];
    v.rim = t.v[0].rim * w[0] + t.v[1].rim * w[1] + t.v[2].rim * w[2];
    return v;
}

// The face of the box that a triangle lies in: 0..5 for -x, +x, -y, +y, -z, +z.
int faceOf(const Vec3 (&t)[3], Vec3 min, Vec3 max, float tolerance) {
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float plane = side ? max[axis] : min[axis];
            if (std::abs(t[0][axis] - plane) <= tolerance && std::abs(t[1][axis] - plane) <= tolerance &&
                std::abs(t[2][axis] - plane) <= tolerance)
                return axis * 2 + side;
        }
    return -1;
}

}  // namespace

bool isFloorTriangle(const FloorTriangle& t) {
    const float y = t.v[0].position.y;
    const float tolerance = 1e-5f * (1.0f + std::abs(y));
    for (const FloorVertex& v : t.v) {
        if (std::abs(v.position.y - y) > tolerance) return false;
        const float length = glm::length(v.normal);
        if (!(length > 0) || v.normal.y < 0.999f * length) return false;
    }
    return cross(flat(t.v[1].position) - flat(t.v[0].position), flat(t.v[2].position) - flat(t.v[0].position)) != 0;
}

void markBorders(std::span<FloorTriangle> floor) {
    auto same = [](Vec3 a, Vec3 b) { return glm::length(a - b) <= 1e-6f * (1.0f + glm::length(a)); };
    for (FloorTriangle& t : floor)
        for (int k = 0; k < 3; ++k) {
            const Vec3 a = t.v[k].position, b = t.v[(k + 1) % 3].position;
            bool shared = false;
            for (const FloorTriangle& o : floor) {
                if (&o == &t) continue;
                for (int j = 0; j < 3 && !shared; ++j) {
                    const Vec3 c = o.v[j].position, d = o.v[(j + 1) % 3].position;
                    shared = (same(a, c) && same(b, d)) || (same(a, d) && same(b, c));
                }
                if (shared) break;
            }
            t.border[k] = !shared;
        }
}

bool shadowOf(const std::array<Vec3, 8>& corners, Vec3 eye, float planeY, Shadow& out) {
    const float height = eye.y - planeY;
    constexpr int count = 8;   // a box's corners
    if (!(height > 0)) return false;
    std::array<Vec2, count> p{};
    for (int i = 0; i < count; ++i) {
        const Vec3 c = corners[std::size_t(i)];
        const float above = eye.y - c.y;
        if (c.y <= planeY || above < height * 1e-3f) return false;
        p[i] = flat(eye) + (flat(c) - flat(eye)) * (height / above);
    }
    // Their convex hull, counter-clockwise (Andrew's monotone chain), over
    // the points sorted by x, then z: an insertion sort, for eight points.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && (p[j].x < p[j - 1].x || (p[j].x == p[j - 1].x && p[j].y < p[j - 1].y)); --j) std::swap(p[j], p[j - 1]);
    std::array<Vec2, 2 * count> hull{};
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = n;
        for (int k = 0; k < count; ++k) {
            const Vec2 q = pass == 0 ? p[k] : p[count - 1 - k];
            while (n >= start + 2 && cross(hull[n - 1] - hull[n - 2], q - hull[n - 2]) <= 0) --n;
            hull[n++] = q;
        }
        --n;   // the last point starts the other chain
    }
    if (n < 3) return false;
    out.count = n;
    for (int i = 0; i < n; ++i) out.points[i] = hull[i];
    out.min = out.max = hull[0];
    for (int i = 1; i < n; ++i) {
        out.min = glm::min(out.min, hull[i]);
        out.max = glm::max(out.max, hull[i]);
    }
    return true;
}

void shrinkBox(Vec3& min, Vec3& max, const engine::Mat4& model, float margin) {
    for (int k = 0; k < 3; ++k) {
        // The margin in the box's own units along this axis, never past a quarter of its size.
        const float scale = glm::length(Vec3(model[k]));
        const float inset = std::min(scale > 0 ? margin / scale : 0.0f, (max[k] - min[k]) * 0.25f);
        min[k] += inset;
        max[k] -= inset;
    }
}

int appendVisiblePart(const FloorTriangle& t, std::span<const Shadow> shadows, float grow, std::vector<FloorVertex>& out) {
    // Worked on counter-clockwise; written back in the triangle's own winding.
    const float signedArea = cross(flat(t.v[1].position) - flat(t.v[0].position), flat(t.v[2].position) - flat(t.v[0].position));
    const bool turned = signedArea < 0;
    const std::array<int, 3> order = turned ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{0, 1, 2};
    Piece whole;
    whole.n = 3;
    for (int i = 0; i < 3; ++i) whole.p[i] = flat(t.v[order[i]].position);
    measure(whole);
    const Barycentric bary{flat(t.v[0].position), flat(t.v[1].position), flat(t.v[2].position), 1.0f / signedArea};
    const std::size_t before = out.size();
    auto appendWhole = [&] {
        out.insert(out.end(), t.v.begin(), t.v.end());
        return 3;
    };

    // Room for the pieces, kept from call to call: a frame allocates nothing.
    static thread_local std::array<Piece, kMaxPieces> first, second;
    Piece* pieces = first.data();
    Piece* spare = second.data();
    int count = 0;
    pieces[count++] = whole;
    const float tiny = std::abs(signedArea) * 1e-9f;
    bool cut = false;
    for (const Shadow& s : shadows) {
        if (!boundsOverlap(whole.min, whole.max, s.min, s.max)) continue;
        // Running out of room keeps the triangle whole: drawn, never lost.
        int kept = 0;
        if (!cutOut(s, pieces, count, spare, kept, tiny)) return appendWhole();
        std::swap(pieces, spare);
        count = kept;
        cut = true;
        if (count == 0) break;
    }
    if (!cut) return appendWhole();
    // The corners and border in the counter-clockwise order the pieces have.
    std::array<Vec2, 3> corners{};
    for (int i = 0; i < 3; ++i) corners[i] = whole.p[i];
    const std::array<bool, 3> border = turned ? std::array<bool, 3>{t.border[2], t.border[1], t.border[0]} : t.border;
    for (int k = 0; k < count; ++k) {
        Piece& q = pieces[k];
        grown(q, grow, corners, border);
        for (int i = 1; i + 1 < q.n; ++i) {
            const Vec2 a = q.p[0], b = turned ? q.p[i + 1] : q.p[i], c = turned ? q.p[i] : q.p[i + 1];
            out.push_back(vertexAt(t, bary, a));
            out.push_back(vertexAt(t, bary, b));
            out.push_back(vertexAt(t, bary, c));
        }
    }
    return int(out.size() - before);
}

bool fillsItsBounds(const engine::Mesh& mesh) {
    if (mesh.positions.empty()) return false;
    Vec3 min = mesh.positions[0], max = mesh.positions[0];
    for (Vec3 p : mesh.positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    const Vec3 size = max - min;
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return false;
    const float tolerance = 1e-5f * std::max({size.x, size.y, size.z});
    double covered[6] = {};
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= mesh.positions.size() || sub[i + 1] >= mesh.positions.size() || sub[i + 2] >= mesh.positions.size()) return false;
            const Vec3 t[3] = {mesh.positions[sub[i]], mesh.positions[sub[i + 1]], mesh.positions[sub[i + 2]]};
            const double area = 0.5 * double(glm::length(glm::cross(t[1] - t[0], t[2] - t[0])));
            if (area <= 0) continue;
            const int face = faceOf(t, min, max, tolerance);
            if (face < 0) return false;
            covered[face] += area;
        }
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const double want = double(size[(axis + 1) % 3]) * double(size[(axis + 2) % 3]);
        if (std::abs(covered[face] - want) > 1e-4 * want) return false;
    }
    return true;
}

}  // namespace platform::gl
