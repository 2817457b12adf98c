/*
 * Works out which pixels a box in the world can touch, and cuts a screen area into rectangles that
 * each have one fixed set of effects over them. screenRectOf() takes corners in the order that
 * boxCorners() makes them and returns a rectangle clipped to the screen. splitByEffects() lays a
 * grid along the edges of the effects, then joins neighbouring cells with equal effects, first
 * along a row and then upwards. No state is kept between calls.
 */
#include "platform/gl/ScreenRegions.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

using engine::Vec3;
using engine::Vec4;

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Rectangles that do not meet give crossed edges, such as x0 50 and x1 10. Each empty result
    // becomes the same default value, so callers never see negative sizes.
    return r.empty() ? PixelRect{} : r;
}

WorldBox intersection(const WorldBox& a, const WorldBox& b) {
    const WorldBox r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    return r.empty() ? WorldBox{} : r;
}

WorldBox boundsOf(const std::array<Vec3, 8>& corners) {
    // Relies on the default box being empty in such a way that the first corner sets both its min
    // and its max.
    WorldBox b;
    for (const Vec3& c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

std::array<Vec3, 8> boxCorners(Vec3 min, Vec3 max) {
    std::array<Vec3, 8> c;
    // Bits 0, 1 and 2 of the index choose max over min for x, y and z: corner 5 is max.x, min.y,
    // max.z. Corners whose indices differ in one bit share an edge, which screenRectOf() depends
    // on.
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    return c;
}

std::array<Vec3, 8> placedBoxCorners(Vec3 min, Vec3 max, const engine::Mat4& model) {
    std::array<Vec3, 8> c = boxCorners(min, max);
    // All eight corners are moved, since a turned box no longer lines up with the axes. The
    // resulting w is dropped, so model has to be affine.
    for (Vec3& p : c) p = Vec3(model * Vec4(p, 1));
    return c;
}

// Pixels count from the bottom left, as glScissor does. The result is empty when no part of the
// box lies past the near plane or on the screen.
PixelRect screenRectOf(const std::array<Vec3, 8>& corners, const engine::Mat4& viewProjection, int width, int height) {
    std::array<Vec4, 8> clip;
    for (int i = 0; i < 8; ++i) clip[i] = viewProjection * Vec4(corners[i], 1);
    // z + w is the distance past the near plane, in clip space: only that
    // side is drawn, and there w is positive.
    auto pastNear = [](const Vec4& c) { return c.z + c.w; };
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto include = [&](const Vec4& c) {
        const float x = (c.x / c.w * 0.5f + 0.5f) * float(width);
        const float y = (c.y / c.w * 0.5f + 0.5f) * float(height);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const Vec4& c : clip)
        if (pastNear(c) >= 0 && c.w > 0) include(c);
    // A box that reaches behind the near plane shows up to where its edges cross it.
    for (int a = 0; a < 8; ++a)
        for (int axis = 1; axis < 8; axis <<= 1) {
            const int b = a | axis;
            // Skips corners that already have this bit, so each of the twelve edges is looked at
            // once, from its lower end.
            if (b == a) continue;
            const float da = pastNear(clip[a]), db = pastNear(clip[b]);
            if ((da < 0) == (db < 0)) continue;
            // The signs differ, so the divisor is not zero. With da = -1 and db = 3 the crossing
            // lies at -1 / -4 = 0.25 of the way from a to b.
            const Vec4 crossing = clip[a] + (clip[b] - clip[a]) * (da / (da - db));
            if (crossing.w > 0) include(crossing);
        }
    // Still the starting infinities: no corner and no crossing was in front.
    if (!(minX <= maxX)) return {};
    // A pixel more on each side: the rasteriser's arithmetic is not ours.
    auto clampTo = [](float v, int hi) { return int(std::clamp(v, 0.0f, float(hi))); };
    return intersection(PixelRect{0, 0, width, height},
                        PixelRect{clampTo(std::floor(minX) - 1, width), clampTo(std::floor(minY) - 1, height),
                                  clampTo(std::ceil(maxX) + 1, width), clampTo(std::ceil(maxY) + 1, height)});
}

namespace {

// The sorted, distinct edges of the area and of the effects inside it along one axis.
template <class Edge>
int cutsAlong(const PixelRect& area, std::span<const PixelRect> effects, Edge edge, std::array<int, 2 * kMaxRegionEffects + 2>& cuts) {
    // An area from 0 to 100 with effects 20 to 60 and 20 to 80 gives 0, 20, 60, 80, 100 and
    // returns 5. The array has room for two edges of each effect and two of the area.
    int n = 0;
    cuts[n++] = edge(area, false);
    cuts[n++] = edge(area, true);
    for (const PixelRect& e : effects) {
        cuts[n++] = edge(e, false);
        cuts[n++] = edge(e, true);
    }
    std::sort(cuts.begin(), cuts.begin() + n);
    return int(std::unique(cuts.begin(), cuts.begin() + n) - cuts.begin());
}

int effectsCovering(const PixelRect& cell, std::span<const PixelRect> effects, std::span<const int> bits) {
    int mask = 0;
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (effects[i].contains(cell)) mask |= bits[i];
    return mask;
}

// Extends the region that ends just below `span` with the same columns and
// effects, or starts a new one.
void addSpan(const ScreenRegion& span, ScreenRegions& out, int& count) {
    for (int i = 0; i < count; ++i) {
        ScreenRegion& r = out[i];
        if (r.rect.y1 == span.rect.y0 && r.rect.x0 == span.rect.x0 && r.rect.x1 == span.rect.x1 && r.effects == span.effects) {
            r.rect.y1 = span.rect.y1;
            return;
        }
    }
    out[count++] = span;
}

}  // namespace

// The regions cover the area without overlap, and the return value says how many entries of out
// are filled. A 100 by 100 area with one effect from 20 to 60 both ways gives five: a strip below,
// three pieces beside and under the effect, and a strip above. Effects past the first
// kMaxRegionEffects are ignored.
int splitByEffects(const PixelRect& area, std::span<const PixelRect> effects, ScreenRegions& out) {
    if (area.empty()) return 0;
    // The effects that reach into the area, cut to it, with their own bit.
    std::array<PixelRect, kMaxRegionEffects> inside;
    std::array<int, kMaxRegionEffects> bits;
    int n = 0;
    for (std::size_t i = 0; i < effects.size() && i < std::size_t(kMaxRegionEffects); ++i) {
        const PixelRect r = intersection(area, effects[i]);
        if (r.empty()) continue;
        inside[n] = r;
        // Uses i and not n, so a bit still names the caller's effect after others have been
        // skipped.
        bits[n] = 1 << i;
        ++n;
    }
    const std::span<const PixelRect> clipped(inside.data(), std::size_t(n));
    std::array<int, 2 * kMaxRegionEffects + 2> xs, ys;
    const int nx = cutsAlong(area, clipped, [](const PixelRect& r, bool hi) { return hi ? r.x1 : r.x0; }, xs);
    const int ny = cutsAlong(area, clipped, [](const PixelRect& r, bool hi) { return hi ? r.y1 : r.y0; }, ys);
    int count = 0;
    for (int row = 0; row + 1 < ny; ++row) {
        // Starts with no width and effects -1, meaning no cell yet, so the first cell sets the
        // mask without an empty span being stored.
        ScreenRegion span{{xs[0], ys[row], xs[0], ys[row + 1]}, -1};
        for (int col = 0; col + 1 < nx; ++col) {
            const PixelRect cell{xs[col], ys[row], xs[col + 1], ys[row + 1]};
            const int mask = effectsCovering(cell, clipped, std::span<const int>(bits.data(), std::size_t(n)));
            if (mask != span.effects && span.effects >= 0) {
                addSpan(span, out, count);
                span = {{cell.x0, cell.y0, cell.x0, cell.y1}, mask};
            }
            span.effects = mask;
            span.rect.x1 = cell.x1;
        }
        // The last span of a row has no following cell to end it.
        addSpan(span, out, count);
    }
    return count;
}

}  // namespace platform::gl
