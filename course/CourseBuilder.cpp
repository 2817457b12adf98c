#include "course/CourseBuilder.h"

#include <algorithm>
#include <cmath>

#include "course/BankedCorner.h"
#include "course/Bridge.h"
#include "course/Bumper.h"
#include "course/Course.h"
#include "course/CourseMeshes.h"
#include "course/CurvedWall.h"
#include "course/RockingBridge.h"
#include "course/Tunnel.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Objects.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/physics/Physics.h"
#include "hole/SceneNames.h"
#include "hole/booster.h"
#include "hole/jumper.h"
#include "hole/portal.h"
#include "hole/triggercontrol.h"
#include "hole/zone.h"
#include "hole/Lift.h"
#include "hole/SlidingGate.h"
#include "hole/TurningBar.h"
#include "hole/Windmill.h"

namespace course {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Pads lie a few millimetres above the surface they sit on, drawn only: the
// ball rolls on the surface below and meets the pad's trigger volume.
constexpr float kPadLift = 0.004f;
constexpr float kTriggerHeight = 0.3f;
constexpr float kFlagPoleHeight = 3.0f;

// Further than any hole reaches: beyond it meshes and the physics lose their precision.
constexpr float kFarthest = 10000;

bool withinReach(Vec3 v) { return glm::all(glm::lessThanEqual(glm::abs(v), Vec3(kFarthest))); }

// What makes no sense in a piece's measures, or "" when nothing does.
std::string measuresProblem(const CoursePiece& p) {
    if (glm::any(glm::lessThan(p.size, Vec3(0)))) return "a size must not be negative (zero takes the kind's default)";
    if (p.height < 0 || p.thickness < 0 || p.travel < 0 || p.period < 0) return "height, thickness, travel and period must not be negative";
    if (!withinReach(p.at) || !withinReach(p.size) || !withinReach(p.from) || !withinReach(p.to))
        return "a position or size lies more than " + std::to_string(int(kFarthest)) + " metres out";
    for (Vec2 q : p.points)
        if (!withinReach({q.x, 0, q.y})) return "an outline point lies more than " + std::to_string(int(kFarthest)) + " metres out";
    return {};
}
}  // namespace

CourseBuilder::CourseBuilder(Course& course) : course_(course), root_(course.gameObject()) {}

int CourseBuilder::build() {
    int built = 0;
    for (std::size_t i = 0; i < course_.pieces.size(); ++i) built += buildPiece(course_.pieces[i], int(i)) ? 1 : 0;
    return built;
}

std::string CourseBuilder::complain(const CoursePiece& p, int index, const std::string& what) const {
    return "Course \"" + root_.name + "\", piece " + std::to_string(index) + " (" + (p.kind.empty() ? "no kind" : p.kind) + "): " + what;
}

bool CourseBuilder::buildPiece(const CoursePiece& p, int index) {
    auto named = [&](const char* fallback) { return p.name.empty() ? std::string(fallback) + " " + std::to_string(index) : p.name; };
    if (const std::string problem = measuresProblem(p); !problem.empty()) {
        engine::log::error(complain(p, index, problem + "; the piece is left out"));
        return false;
    }
    if (!p.points.empty() && !isConvex(p.points)) {
        engine::log::error(complain(p, index, "the outline is not convex; build the shape from several pieces"));
        return false;
    }
    if (p.kind == "fairway") buildSurface(p, named("Fairway"));
    else if (p.kind == "ramp" || p.kind == "slope") buildSurface(p, named("Ramp"));
    else if (p.kind == "terrain") buildSurface(p, p.name.empty() ? std::string(scene::objects::kOutOfCourseGround) : p.name);
    else if (p.kind == "water") buildSurface(p, p.name.empty() ? "Water" : p.name);
    else if (p.kind == "green") {
        const std::vector<Vec2> outline = outlineOf(p, {2, 2});
        if (!containsWithMargin(outline, p.cup, kCupRadius + 0.01f)) {
            engine::log::error(complain(p, index, "the cup does not lie inside the green, clear of its edges"));
            return false;
        }
        buildGreen(p, p.name.empty() ? "Green" : p.name);
    } else if (p.kind == "wall") {
        if (glm::length(Vec2{p.to.x - p.from.x, p.to.z - p.from.z}) < 1e-4f) {
            engine::log::error(complain(p, index, "a wall needs two different ends, \"from\" and \"to\""));
            return false;
        }
        buildWall(p, named("Wall"));
    } else if (p.kind == "booster") buildBooster(p, named("Booster"));
    else if (p.kind == "jumper") buildJumper(p, named("Jump Pad"));
    else if (p.kind == "teleporter") buildTeleporter(p, named("Teleporter"));
    else if (p.kind == "exit") buildExit(p, named("Teleporter Exit"));
    else if (p.kind == "wind") buildWind(p, named("Wind Zone"));
    else if (p.kind == "windmill") buildWindmill(p, named("Windmill"));
    else if (p.kind == "gate") buildGate(p, named("Gate"));
    else if (p.kind == "bar") buildBar(p, named("Turning Bar"));
    else if (p.kind == "lift") buildLift(p, named("Lift"));
    else if (p.kind == "holed") {
        if (!holedFairwayFits(p)) {
            engine::log::error(complain(p, index, "the opening must lie inside the piece and leave it in one piece"));
            return false;
        }
        buildHoledFairway(p, named("Holed Fairway"));
    }
    else if (p.kind == "bumper") buildBumper(*this, p, named("Bumper"));
    else if (p.kind == "arc" || p.kind == "bank") {
        if (p.radius <= 0 || p.angle == 0) {
            engine::log::error(complain(p, index, "an arc or bank needs a \"radius\" and an \"angle\""));
            return false;
        }
        if (p.kind == "arc") buildCurvedWall(*this, p, named("Curved Wall"));
        else buildBankedCorner(*this, p, named("Banked Corner"));
    }
    else if (p.kind == "tunnel") buildTunnel(*this, p, named("Tunnel"));
    else if (p.kind == "bridge") buildBridge(*this, p, named("Bridge"));
    else if (p.kind == "rocking") buildRockingBridge(*this, p, named("Rocking Bridge"));
    else {
        engine::log::error(complain(p, index, "unknown kind \"" + p.kind + "\""));
        return false;
    }
    return true;
}

// ---- pieces -----------------------------------------------------------------------

// Out-of-course ground and water carry the name or tag the ball looks for,
// and sit on the layer that receives the shadow only above them.
void CourseBuilder::buildSurface(const CoursePiece& p, const std::string& name) {
    const bool outOfCourse = p.kind == "terrain" || p.kind == "water";
    GameObject& o = placed(p, name, outOfCourse ? scene::layers::kOutOfCourseGround : scene::layers::kFairway,
                          outOfCourse ? scene::tags::kOutOfCourseGround : "Untagged");
    const float thickness = orDefault(p.size.y, kDefaultSlabThickness);
    const std::vector<Vec2> outline = outlineOf(p, {2, 2});
    const std::vector<Opening> hidden = outOfCourse ? openingsOver(p) : std::vector<Opening>{};
    auto mesh = registered(hidden.empty() ? slab(outline, thickness, course_.uvTile)
                                          : slabWithOpenings(outline[1].x * 2, outline[2].y * 2, hidden, thickness, course_.uvTile),
                           name);
    const std::string fallback = p.kind == "terrain" ? "Terrain" : p.kind == "water" ? "Water" : "Fairway";
    show(o, mesh, p.material.empty() ? fallback : p.material);
    // Rectangles get a box: one flat face, so a rolling ball never catches a triangle seam.
    if (p.points.empty()) solidBox(o, {outline[1].x * 2, thickness, outline[2].y * 2}, course_.surfaceFriction, 0);
    else solidMesh(o, mesh);
}

namespace {
bool isAxisAlignedRectangle(const CoursePiece& p) { return p.points.empty() && p.yaw == 0 && p.tilt == 0; }
bool isPlayingSurface(const CoursePiece& p) { return p.kind == "fairway" || p.kind == "ramp" || p.kind == "slope" || p.kind == "green"; }
}  // namespace

// Out-of-course ground under a playing surface can never be seen, yet a
// software rasteriser would pay for every pixel of it: the parts of its top
// that flat, unturned playing surfaces lie over, in the ground's own frame.
std::vector<Opening> CourseBuilder::openingsOver(const CoursePiece& ground) const {
    std::vector<Opening> openings;
    if (!isAxisAlignedRectangle(ground)) return openings;
    for (const CoursePiece& cover : course_.pieces) {
        if (!isPlayingSurface(cover) || !isAxisAlignedRectangle(cover) || cover.at.y <= ground.at.y + 1e-4f) continue;
        const std::vector<Vec2> outline = outlineOf(cover, {2, 2});
        const Vec2 offset{cover.at.x - ground.at.x, cover.at.z - ground.at.z};
        const float underside = cover.at.y - orDefault(cover.size.y, kDefaultSlabThickness);
        openings.push_back({outline[0] + offset, outline[2] + offset, underside - ground.at.y});
    }
    return openings;
}

void CourseBuilder::buildGreen(const CoursePiece& p, const std::string& name) {
    GameObject& o = placed(p, name, scene::layers::kFairway);
    const float thickness = orDefault(p.size.y, kDefaultSlabThickness);
    const std::vector<Vec2> outline = outlineOf(p, {2, 2});
    auto mesh = registered(slabWithHole(outline, p.cup, kCupRadius, thickness, course_.uvTile), name);
    show(o, mesh, p.material.empty() ? "Green" : p.material);
    if (p.points.empty()) buildGreenSlabs(o, {outline[1].x * 2, outline[2].y * 2}, p.cup, thickness);
    else solidMesh(o, mesh);
    buildCup(o, p.cup);
}

// A rectangular green stands on four boxes around a square about the cup;
// the cup's ring of boxes fills the square's corners. A slow ball that sinks
// a little into a box in one step is pushed back out on top, where the thin
// hollow drawn mesh would push a ball whose centre crossed its top face down
// inside the slab, and keep it there.
void CourseBuilder::buildGreenSlabs(GameObject& green, Vec2 size, Vec2 cup, float thickness) {
    const float x0 = -size.x / 2, x1 = size.x / 2, z0 = -size.y / 2, z1 = size.y / 2;
    const float half = kCupRadius;
    struct Slab {
        float left, right, near, far;
    };
    const Slab slabs[] = {{x0, x1, z0, cup.y - half}, {x0, x1, cup.y + half, z1}, {x0, cup.x - half, cup.y - half, cup.y + half},
                          {cup.x + half, x1, cup.y - half, cup.y + half}};
    int index = 0;
    for (const Slab& s : slabs) {
        GameObject& box = child("Green Slab " + std::to_string(index++), &green);
        box.transform().localPosition = {(s.left + s.right) / 2, 0, (s.near + s.far) / 2};
        solidBox(box, {s.right - s.left, thickness, s.far - s.near}, course_.surfaceFriction, 0);
    }
}

// The cup: a real hole the ball drops into, its wall and floor solid, with
// the trigger volume near the floor so only a ball that went in counts.
void CourseBuilder::buildCup(GameObject& green, Vec2 at) {
    GameObject& cupObject = child("Cup", &green);
    cupObject.transform().localPosition = {at.x, 0, at.y};
    show(cupObject, registered(cup(kCupRadius, kCupDepth), green.name + " Cup"), "Cup", 2);
    buildCupWalls(cupObject);

    GameObject& trigger = child("Cup Trigger", &cupObject);
    trigger.transform().localPosition = {0, -kCupDepth, 0};
    triggerBox(trigger, {kCupRadius * 1.4f, 0.06f, kCupRadius * 1.4f}, {0, 0.03f, 0});
    trigger.addComponent<engine::AudioSource>();
    auto* cupControl = trigger.addComponent<triggercontrol>();
    cupControl->ballInHole = course_.ballInHole;
    cupControl->apSound = course_.apSound;
    buildFlag(cupObject);
}

// The cup's solid parts are boxes, not its thin drawn mesh: a ball driven
// hard into a box is pushed back out on its own side, where a thin triangle
// wall can let it slip through into the hollow of the green.
void CourseBuilder::buildCupWalls(GameObject& cupObject) {
    constexpr int kSegments = 24;
    constexpr float kWallDepth = 0.12f;
    // Wide enough to close the ring out to its outer face: the corners of the
    // square the green's boxes leave around the cup lie inside it.
    const float chord = 2 * (kCupRadius + kWallDepth) * std::tan(engine::math::kPi / kSegments);
    for (int s = 0; s < kSegments; ++s) {
        const float a = 2 * engine::math::kPi * (float(s) + 0.5f) / kSegments;
        const Vec3 radial{std::cos(a), 0, std::sin(a)};
        GameObject& w = child("Cup Wall " + std::to_string(s), &cupObject);
        w.transform().localPosition = radial * (kCupRadius + kWallDepth / 2);
        w.transform().localRotation = engine::math::euler({0, std::atan2(radial.x, radial.z) * engine::math::kRad2Deg, 0});
        solidBox(w, {chord * 1.1f, kCupDepth, kWallDepth}, course_.surfaceFriction, 0);
    }
    GameObject& floor = child("Cup Floor", &cupObject);
    floor.transform().localPosition = {0, -kCupDepth, 0};
    solidBox(floor, {2 * (kCupRadius + kWallDepth), 0.05f, 2 * (kCupRadius + kWallDepth)}, course_.surfaceFriction, 0);
}

// Drawn only: a solid pole would keep the ball out of the cup.
void CourseBuilder::buildFlag(GameObject& cupObject) {
    GameObject& pole = child(std::string(scene::objects::kFlagPole), &cupObject);
    pole.transform().localPosition = {0, kFlagPoleHeight / 2 - kCupDepth / 2, 0};
    pole.transform().localScale = {0.036f, (kFlagPoleHeight + kCupDepth) / 2, 0.036f};
    showBuiltin(pole, "Cylinder", "FlagPole");
    GameObject& flag = child(std::string(scene::objects::kFlag), &cupObject);
    flag.transform().localPosition = {0.45f, kFlagPoleHeight - 0.3f, 0};
    flag.transform().localScale = {0.9f, 0.6f, 1};
    showBuiltin(flag, "Quad", "Flag");
}

void CourseBuilder::buildWall(const CoursePiece& p, const std::string& name) {
    const float height = orDefault(p.height, kDefaultWallHeight);
    const float thickness = orDefault(p.thickness, kDefaultWallThickness);
    const Vec3 along{p.to.x - p.from.x, 0, p.to.z - p.from.z};
    // The ends reach half a thickness further, so that walls meeting at a corner close it.
    const float length = glm::length(along) + thickness;
    GameObject& o = child(name);
    o.layer = scene::layers::kWall;
    const Vec3 foot = (p.from + p.to) * 0.5f;
    o.transform().localPosition = foot + Vec3{0, height, 0};
    o.transform().localRotation = engine::math::euler({0, std::atan2(along.x, along.z) * engine::math::kRad2Deg, 0});
    auto mesh = registered(slab(rectangle(thickness, length), height, course_.uvTile), name);
    show(o, mesh, p.material.empty() ? "Wall" : p.material);
    solidBox(o, {thickness, height, length}, course_.wallFriction, course_.wallBounciness);
}

void CourseBuilder::buildBooster(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 1.5f), 0, orDefault(p.size.z, 2.4f)};
    GameObject& o = placed(p, name, scene::layers::kFairway);
    triggerBox(o, {size.x, kTriggerHeight, size.z}, {0, kTriggerHeight / 2, 0});
    o.addComponent<booster>()->boosterPower = p.power;
    // The arrow on the pad points along the push.
    GameObject& pad = child("Pad", &o);
    pad.transform().localPosition = {0, kPadLift, 0};
    pad.transform().localRotation = engine::math::euler({90, 0, 0});
    pad.transform().localScale = {size.x, size.z, 1};
    showBuiltin(pad, "Quad", p.material.empty() ? "Booster" : p.material);
}

// A jump pad or a teleporter: a trigger over a round pad on the course.
GameObject& CourseBuilder::roundPad(const CoursePiece& p, const std::string& name, const char* defaultMaterial) {
    const Vec3 size{orDefault(p.size.x, 1.2f), 0, orDefault(p.size.z, 1.2f)};
    GameObject& o = placed(p, name, scene::layers::kFairway);
    triggerBox(o, {size.x, kTriggerHeight, size.z}, {0, kTriggerHeight / 2, 0});
    GameObject& pad = child("Pad", &o);
    pad.transform().localPosition = {0, kPadLift, 0};
    pad.transform().localScale = {size.x, kPadLift / 2, size.z};
    showBuiltin(pad, "Cylinder", p.material.empty() ? defaultMaterial : p.material);
    return o;
}

void CourseBuilder::buildJumper(const CoursePiece& p, const std::string& name) {
    roundPad(p, name, "JumpPad").addComponent<jumper>()->jumpPower = p.power;
}

void CourseBuilder::buildTeleporter(const CoursePiece& p, const std::string& name) {
    roundPad(p, name, "Teleporter").addComponent<portal>()->portalSpeed = p.power;
}

// An exit is a spot on the course facing where the ball leaves it.
void CourseBuilder::buildExit(const CoursePiece& p, const std::string& name) {
    GameObject& o = placed(p, name, scene::layers::kFairway, scene::tags::kPortalExit);
    GameObject& ring = child("Ring", &o);
    ring.transform().localPosition = {0, kPadLift, 0};
    ring.transform().localScale = {0.9f, kPadLift / 2, 0.9f};
    showBuiltin(ring, "Cylinder", p.material.empty() ? "PortalExit" : p.material);
}

// The zone's volume stands on `at`; its hidden indicator shows the wind's
// direction (the zone's yaw), and a faint box shows the player where it blows.
void CourseBuilder::buildWind(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 3), orDefault(p.size.y, 1.5f), orDefault(p.size.z, 3)};
    GameObject& o = placed(p, name, scene::layers::kFairway);
    triggerBox(o, size, {0, size.y / 2, 0});
    GameObject& indicator = child("Wind Indicator", &o);
    indicator.transform().localPosition = {0, size.y / 2, 0};
    indicator.transform().localScale = {0.05f, 0.05f, 0.6f};
    showBuiltin(indicator, "Cube", "Wind");
    GameObject& area = child("Wind Area", &o);
    area.transform().localPosition = {0, size.y / 2, 0};
    area.transform().localScale = size;
    showBuiltin(area, "Cube", p.material.empty() ? "WindArea" : p.material);
    area.getComponent<engine::MeshRenderer>()->castShadows = false;
    auto* wind = o.addComponent<zone>();
    wind->windIndicator = indicator.ref();
    wind->windPower = p.power;
}

// ---- moving obstacles ------------------------------------------------------------

// The house stands across the lane on `at`, its tunnel along +z through the
// middle; the sails turn in front of the tunnel's mouth (the -z side, where
// the ball comes from), their hub high enough that a sail pointing down just
// clears the lane.
void CourseBuilder::buildWindmill(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 4.8f), orDefault(p.size.y, 2.0f), orDefault(p.size.z, 1.2f)};
    GameObject& o = placed(p, name, scene::layers::kWall);
    const std::string body = p.material.empty() ? "Windmill" : p.material;
    const float side = (size.x - kWindmillTunnelWidth) / 2;
    const float sideCentre = (kWindmillTunnelWidth + side) / 2;
    for (const float sign : {-1.0f, 1.0f})
        solidBlock(o, sign < 0 ? "Left Side" : "Right Side", {sign * sideCentre, size.y, 0}, {side, size.y, size.z}, body,
                   course_.wallFriction, course_.wallBounciness);
    solidBlock(o, "Tunnel Roof", {0, size.y, 0}, {kWindmillTunnelWidth, size.y - kWindmillTunnelHeight, size.z}, body,
               course_.wallFriction, course_.wallBounciness);

    // Two crossed boxes make the four sails, both parts of the one turning body.
    GameObject& sails = child("Sails", &o);
    sails.transform().localPosition = {0, kWindmillSailLength + kWindmillSailClearance, -size.z / 2 - 0.12f};
    const Vec3 along{0.22f, 2 * kWindmillSailLength, 0.1f}, across{2 * kWindmillSailLength, 0.22f, 0.1f};
    for (const Vec3 sail : {along, across}) {
        auto* box = sails.addComponent<engine::BoxCollider>();
        box->size = sail;
        box->friction = course_.wallFriction;
        box->bounciness = course_.wallBounciness;
    }
    drawnBlock(sails, "Sail Up", {0, 0, 0}, along, "WindmillSail");
    drawnBlock(sails, "Sail Across", {0, 0, 0}, across, "WindmillSail");
    drawnBlock(sails, "Hub", {0, 0, -0.06f}, {0.3f, 0.3f, 0.1f}, body);
    moving<Windmill>(sails, p);
}

// A block that moves: a kinematic body with one box collider `size` at
// `centre` (in the object's frame), drawn as that box.
GameObject& CourseBuilder::movingBlock(const CoursePiece& p, const std::string& name, Vec3 size, Vec3 centre, const char* defaultMaterial,
                                       int layer) {
    GameObject& o = placed(p, name, layer);
    auto* box = o.addComponent<engine::BoxCollider>();
    box->size = size;
    box->center = centre;
    box->friction = layer == scene::layers::kWall ? course_.wallFriction : course_.surfaceFriction;
    box->bounciness = layer == scene::layers::kWall ? course_.wallBounciness : 0;
    box->rollingFriction = course_.surfaceRollingFriction;
    drawnBlock(o, "Block", centre, size, p.material.empty() ? defaultMaterial : p.material);
    return o;
}

GameObject& CourseBuilder::solidBlock(GameObject& parent, const std::string& name, Vec3 top, Vec3 size, const std::string& materialName,
                                      float friction, float bounciness) {
    GameObject& block = child(name, &parent);
    block.transform().localPosition = top;
    show(block, registered(slab(rectangle(size.x, size.z), size.y, course_.uvTile), parent.name + " " + name), materialName);
    solidBox(block, size, friction, bounciness);
    return block;
}

void CourseBuilder::drawnBlock(GameObject& parent, const std::string& name, Vec3 centre, Vec3 size, const std::string& materialName) {
    GameObject& shape = child(name, &parent);
    shape.transform().localPosition = centre;
    shape.transform().localScale = size;
    showBuiltin(shape, "Cube", materialName);
}

// A board standing on `at` across the lane, sliding along its own width.
void CourseBuilder::buildGate(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 1.6f), orDefault(p.size.y, 0.3f), orDefault(p.size.z, 0.24f)};
    GameObject& o = movingBlock(p, name, size, {0, size.y / 2, 0}, "Obstacle", scene::layers::kWall);
    moving<SlidingGate>(o, p).travel = orDefault(p.travel, 2.4f);
}

// A bar turning about the vertical through `at`, a hair above the lane so
// it sweeps the ball along and never rubs the ground.
void CourseBuilder::buildBar(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 3.6f), orDefault(p.size.y, 0.2f), orDefault(p.size.z, 0.2f)};
    GameObject& o = movingBlock(p, name, size, {0, 0.02f + size.y / 2, 0}, "Obstacle", scene::layers::kWall);
    drawnBlock(o, "Post", {0, 0.02f + size.y, 0}, {0.3f, 0.16f, 0.3f}, "Wall");
    moving<TurningBar>(o, p);
}

// A platform whose top lies on `at` at the bottom of its travel, rising
// `travel` metres and coming back down once a period.
void CourseBuilder::buildLift(const CoursePiece& p, const std::string& name) {
    const Vec3 size{orDefault(p.size.x, 1.6f), orDefault(p.size.y, 0.2f), orDefault(p.size.z, 1.6f)};
    GameObject& o = movingBlock(p, name, size, {0, -size.y / 2, 0}, "Lift", scene::layers::kFairway);
    Lift& lift = moving<Lift>(o, p);
    lift.rise = orDefault(p.travel, 0.6f);
    lift.dwell = p.dwell;
}

// ---- helpers ------------------------------------------------------------------------

GameObject& CourseBuilder::child(const std::string& name, GameObject* parent) {
    GameObject* owner = parent ? parent : &root_;
    GameObject& o = owner->objects().create(name, owner);
    o.layer = owner->layer;
    return o;
}

GameObject& CourseBuilder::placed(const CoursePiece& p, const std::string& name, int layer, std::string_view tag) {
    GameObject& o = child(name);
    o.layer = layer;
    o.tag = tag;
    o.transform().localPosition = p.at;
    // Tilt first (about the piece's own x axis), then yaw.
    o.transform().localRotation = engine::math::euler({-p.tilt, p.yaw, 0});
    return o;
}

std::vector<Vec2> CourseBuilder::outlineOf(const CoursePiece& p, Vec2 defaultSize) const {
    if (!p.points.empty()) return p.points;
    return rectangle(orDefault(p.size.x, defaultSize.x), orDefault(p.size.z, defaultSize.y));
}

// Registered by name, so that clones and the dump can name the mesh.
std::shared_ptr<engine::Mesh> CourseBuilder::registered(std::shared_ptr<engine::Mesh> mesh, const std::string& pieceName) {
    mesh->name = root_.name + ":" + pieceName;
    engine::resources().add<engine::Mesh>(mesh);
    return mesh;
}

engine::Material CourseBuilder::material(const std::string& name) {
    std::string why;
    if (auto asset = engine::resources().load<engine::MaterialAsset>(name, &why)) return asset->material;
    engine::log::warning("Course \"" + root_.name + "\": " + why + "; drawn plain white");
    engine::Material plain;
    plain.name = name;
    return plain;
}

void CourseBuilder::show(GameObject& o, std::shared_ptr<engine::Mesh> mesh, const std::string& materialName, int slots) {
    o.addComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    auto* r = o.addComponent<engine::MeshRenderer>();
    r->materials.assign(std::size_t(slots), material(materialName));
}

void CourseBuilder::showBuiltin(GameObject& o, const char* mesh, const std::string& materialName) {
    show(o, engine::resources().load<engine::Mesh>(mesh), materialName);
}

void CourseBuilder::solidBox(GameObject& o, Vec3 size, float friction, float bounciness) {
    auto* box = o.addComponent<engine::BoxCollider>();
    box->size = size;
    box->center = {0, -size.y / 2, 0};
    box->friction = friction;
    box->bounciness = bounciness;
    box->rollingFriction = course_.surfaceRollingFriction;
    box->markDirty();
}

void CourseBuilder::solidMesh(GameObject& o, std::shared_ptr<engine::Mesh> mesh) {
    auto* shape = o.addComponent<engine::MeshCollider>();
    shape->mesh = std::move(mesh);
    shape->friction = course_.surfaceFriction;
    shape->rollingFriction = course_.surfaceRollingFriction;
    shape->markDirty();
}

void CourseBuilder::triggerBox(GameObject& o, Vec3 size, Vec3 center) {
    auto* box = o.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    box->markDirty();
}

}  // namespace course
