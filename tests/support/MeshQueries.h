// Questions tests ask of a mesh's geometry.
#pragma once
#include <cmath>

#include "engine/Resources.h"

namespace testsupport {

// Whether a point (x, z) lies on a triangle of the mesh's first submesh that
// lies flat at y = `height`.
inline bool coveredOnTop(const engine::Mesh& m, engine::Vec2 p, float height = 0) {
    const auto& list = m.submeshes.at(0);
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        const engine::Vec3 a = m.positions[list[i]], b = m.positions[list[i + 1]], c = m.positions[list[i + 2]];
        if (std::abs(a.y - height) > 1e-5f || std::abs(b.y - height) > 1e-5f || std::abs(c.y - height) > 1e-5f) continue;
        auto side = [&](engine::Vec3 u, engine::Vec3 v) { return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x); };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

}  // namespace testsupport
