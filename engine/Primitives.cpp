/*
 * Builds the built-in meshes in code. The flat shapes pass corner lists to addQuad, while the
 * sphere and the cylinder append positions, normals and UVs in step, so that one index addresses
 * all three, and then write triangles into submesh 0. Bounds are computed last, once the positions
 * are final.
 */
#include "engine/Primitives.h"

#include <cmath>

#include "engine/MeshBuilder.h"

namespace engine::meshes {

std::shared_ptr<Mesh> cube() {
    auto m = empty();
    const float h = 0.5f;
    // Corners are listed so that (second - first) x (third - first) points along the normal passed
    // last: here (1,0,0) x (1,1,0) = (0,0,1). Swapping two corners would turn the face round.
    addQuad(*m, 0, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addQuad(*m, 0, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    addQuad(*m, 0, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    addQuad(*m, 0, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    addQuad(*m, 0, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    addQuad(*m, 0, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    m->computeBounds();
    return m;
}

// Both counts must be at least 1, because each is used as a divisor.
std::shared_ptr<Mesh> sphere(int rings, int segments) {
    auto m = empty();
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float theta = v * math::kPi;
        // Runs to segments inclusive: the last vertex lies where the first does but has u = 1
        // instead of 0, so the texture closes at the seam. 16 rings of 24 segments give 17 * 25 =
        // 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float phi = u * 2.0f * math::kPi;
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, 1.0f - v});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on ring r, c and d sit below them on the next ring; with 24
            // segments the first four are 0, 1, 25, 26. At a pole the ring shrinks to a point, so
            // one triangle of each pair has no area.
            const auto a = std::uint32_t(r * stride + s), b = a + 1, c = a + std::uint32_t(stride), d = c + 1;
            m->submeshes[0].insert(m->submeshes[0].end(), {a, b, c, b, d, c});
        }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> cylinder(int segments) {
    auto m = empty();
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.0f * math::kPi * float(s) / float(segments);
        const float a1 = 2.0f * math::kPi * float(s + 1) / float(segments);
        const Vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // Neighbouring segments compute the same normal at their common edge, so the side shades
        // as round although they share no vertices.
        const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
        const auto base = std::uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {p0 + Vec3(0, -1, 0), p1 + Vec3(0, -1, 0), p1 + Vec3(0, 1, 0), p0 + Vec3(0, 1, 0)});
        m->normals.insert(m->normals.end(), {n0, n1, n1, n0});
        m->uvs.insert(m->uvs.end(), {{float(s) / segments, 0}, {float(s + 1) / segments, 0}, {float(s + 1) / segments, 1}, {float(s) / segments, 1}});
        m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        // caps
        for (float y : {1.0f, -1.0f}) {
            // The cap wedge needs its own vertices, since its normal points along y and not
            // outwards. The index order flips with the sign of y to keep both caps facing out.
            const auto c = std::uint32_t(m->positions.size());
            m->positions.insert(m->positions.end(), {Vec3(0, y, 0), p0 + Vec3(0, y, 0), p1 + Vec3(0, y, 0)});
            m->normals.insert(m->normals.end(), 3, Vec3(0, y, 0));
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0.5f + p0.x, 0.5f + p0.z}, {0.5f + p1.x, 0.5f + p1.z}});
            if (y > 0) m->submeshes[0].insert(m->submeshes[0].end(), {c, c + 2, c + 1});
            else m->submeshes[0].insert(m->submeshes[0].end(), {c, c + 1, c + 2});
        }
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> plane() {
    auto m = empty();
    addQuad(*m, 0, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> quad() {
    auto m = empty();
    addQuad(*m, 0, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    m->computeBounds();
    return m;
}
}  // namespace engine::meshes
