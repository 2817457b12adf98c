#include "course/Tunnel.h"

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "hole/SceneNames.h"

namespace course {

// Sides and roof are walls: bouncy, on the walls' layer, so the aim camera
// keeps under the roof while the ball is inside. The sides reach up to the
// roof's top, the roof lying between them, so no two faces overlap.
void buildTunnel(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const Vec3 bore{orDefault(p.size.x, kDefaultTunnelWidth), orDefault(p.size.y, kDefaultTunnelHeight),
                    orDefault(p.size.z, kDefaultTunnelLength)};
    const float wall = orDefault(p.thickness, kDefaultWallThickness);
    const std::string material = p.material.empty() ? "Tunnel" : p.material;
    const Course& course = builder.course();
    engine::GameObject& o = builder.placed(p, name, scene::layers::kWall);
    const float top = bore.y + wall;
    for (const float sign : {-1.0f, 1.0f})
        builder.solidBlock(o, sign < 0 ? "Left Side" : "Right Side", {sign * (bore.x + wall) / 2, top, 0}, {wall, top, bore.z}, material,
                           course.wallFriction, course.wallBounciness);
    builder.solidBlock(o, "Roof", {0, top, 0}, {bore.x, wall, bore.z}, material, course.wallFriction, course.wallBounciness);
}

}  // namespace course
