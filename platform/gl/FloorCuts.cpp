#include "platform/gl/FloorCuts.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>

namespace platform::gl {

using engine::Vec3;
using engine::Vec4;

FloorCuts::FloorCuts() {
    occluders_.reserve(256);
    shadows_.reserve(256);
    vertices_.reserve(1 << 16);
    triangleRects_.reserve(1 << 13);
}

void FloorCuts::begin(bool enabled, Vec3 eye, Vec3 forward, float nearClip) {
    enabled_ = enabled;
    eye_ = eye;
    forward_ = forward;
    nearClip_ = nearClip;
    occluders_.clear();
    vertices_.clear();
}

void FloorCuts::addOccluder(const MeshShape& mesh, const engine::Mat4& model) {
    if (!enabled_ || occluders_.size() == occluders_.capacity()) return;
    Vec3 min = mesh.boundsMin, max = mesh.boundsMax;
    shrinkBox(min, max, model, kMargin);
    // Part of a box nearer than the near plane is not drawn, so it hides
    // nothing: a wall that runs past the camera counts from the near plane on.
    if (!cutBackToNearPlane(min, max, model)) return;
    occluders_.push_back(placedBoxCorners(min, max, model));
}

// Cuts the box back along the axis that runs most along the view, so that
// all of it lies beyond the near plane; false if none of it can.
bool FloorCuts::cutBackToNearPlane(Vec3& min, Vec3& max, const engine::Mat4& model) const {
    const float limit = nearClip_ * 1.01f + kMargin;
    // Depth along the view is affine in the box's own coordinates.
    const Vec3 rate{glm::dot(Vec3(model[0]), forward_), glm::dot(Vec3(model[1]), forward_), glm::dot(Vec3(model[2]), forward_)};
    float nearest = glm::dot(Vec3(model[3]) - eye_, forward_);
    int most = 0;
    for (int k = 0; k < 3; ++k) {
        nearest += std::min(rate[k] * min[k], rate[k] * max[k]);
        if (std::abs(rate[k]) * (max[k] - min[k]) > std::abs(rate[most]) * (max[most] - min[most])) most = k;
    }
    if (nearest >= limit) return true;
    if (rate[most] == 0) return false;
    const float raise = (limit - nearest) / std::abs(rate[most]);
    if (rate[most] > 0) min[most] += raise;
    else max[most] -= raise;
    return min[most] < max[most];
}

// The boxes' shadows on the floor's plane y = planeY, in its own space, that
// fall within the floor's extent.
bool FloorCuts::shadowsOn(float planeY, const engine::Mat4& toLocal, const MeshShape::Floor& floor) {
    shadows_.clear();
    for (const auto& world : occluders_) {
        if (shadows_.size() == shadows_.capacity()) break;
        std::array<Vec3, 8> local{};
        for (std::size_t i = 0; i < world.size(); ++i) local[i] = Vec3(toLocal * Vec4(world[i], 1));
        Shadow s;
        if (!shadowOf(local, eyeLocal_, planeY, s)) continue;
        if (s.min.x < floor.max.x && floor.min.x < s.max.x && s.min.y < floor.max.y && floor.min.y < s.max.y) shadows_.push_back(s);
    }
    return !shadows_.empty();
}

// The rim light as the surface shader works it out at a vertex.
FloorVertex FloorCuts::withRim(FloorVertex v, const engine::Mat4& model, const glm::mat3& normalMatrix) const {
    const Vec3 world = Vec3(model * Vec4(v.position, 1));
    const Vec3 n = glm::normalize(normalMatrix * v.normal);
    const float edge = 1.0f - std::max(glm::dot(n, glm::normalize(eye_ - world)), 0.0f);
    v.rim = edge * edge * edge * 0.25f;
    return v;
}

FloorCuts::Range FloorCuts::cut(const MeshShape::Floor& floor, const engine::Mat4& model) {
    if (!enabled_ || occluders_.empty() || floor.floor.empty()) return {};
    const engine::Mat4 toLocal = glm::inverse(model);
    eyeLocal_ = Vec3(toLocal * Vec4(eye_, 1));
    float planeY = floor.floor[0].v[0].position.y;
    if (!shadowsOn(planeY, toLocal, floor)) return {};
    const float scale = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
    const float overlap = scale > 0 ? kOverlap / scale : kOverlap;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const auto first = int(vertices_.size());
    for (const FloorTriangle& t : floor.floor) {
        // A floor at several heights: each plane has its own shadows.
        if (t.v[0].position.y != planeY) {
            planeY = t.v[0].position.y;
            shadowsOn(planeY, toLocal, floor);
        }
        FloorTriangle lit = t;
        for (FloorVertex& v : lit.v) v = withRim(v, model, normalMatrix);
        appendVisiblePart(lit, shadows_, overlap, vertices_);
    }
    for (const FloorVertex& v : floor.rest) vertices_.push_back(withRim(v, model, normalMatrix));
    return {first, int(vertices_.size()) - first};
}

void FloorCuts::project(Range whole, const engine::Mat4& modelViewProjection, int width, int height) {
    triangleRects_.clear();
    const PixelRect everywhere{0, 0, width, height};
    for (int v = whole.first; v + 2 < whole.first + whole.count; v += 3) {
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        bool reachesBehind = false;
        for (int k = v; k < v + 3; ++k) {
            const Vec4 c = modelViewProjection * Vec4(vertices_[std::size_t(k)].position, 1);
            // Behind the near plane a triangle is clipped, and may show anywhere.
            if (c.z + c.w < 0 || c.w <= 0) reachesBehind = true;
            if (c.w <= 0) continue;
            const float x = (c.x / c.w * 0.5f + 0.5f) * float(width), y = (c.y / c.w * 0.5f + 0.5f) * float(height);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        // A pixel more on each side: the rasteriser's arithmetic is not ours.
        triangleRects_.push_back(reachesBehind ? everywhere
                                               : PixelRect{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, int(std::ceil(maxX)) + 1,
                                                           int(std::ceil(maxY)) + 1});
    }
}

FloorCuts::Range FloorCuts::within(Range whole, const PixelRect& rect) {
    const auto first = int(vertices_.size());
    vertices_.reserve(vertices_.size() + std::size_t(whole.count));
    for (std::size_t t = 0; t < triangleRects_.size(); ++t) {
        if (intersection(triangleRects_[t], rect).empty()) continue;
        const std::size_t v = std::size_t(whole.first) + 3 * t;
        for (std::size_t k = v; k < v + 3; ++k) vertices_.push_back(vertices_[k]);
    }
    return {first, int(vertices_.size()) - first};
}

}  // namespace platform::gl
