#include "platform/gl/FrameList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Object.h"

namespace platform::gl {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {
template <class T>
const T* enabledComponent(const std::unique_ptr<engine::Component>& c) {
    const auto* t = dynamic_cast<const T*>(c.get());
    return t && !t->isRemoved() && t->enabled() ? t : nullptr;
}

Vec3 toVec3(const engine::Color& c) { return {c.r, c.g, c.b}; }

float largestScale(const Mat4& model) {
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// World-space sphere around a mesh's box, for the view test.
void boundingSphere(const MeshShape& m, const Mat4& model, Vec3& centre, float& radius) {
    const Vec3 localCentre = (m.boundsMin + m.boundsMax) * 0.5f;
    const Vec3 half = (m.boundsMax - m.boundsMin) * 0.5f;
    centre = Vec3(model * Vec4(localCentre, 1));
    radius = glm::length(half) * largestScale(model);
}

// Half the largest side of the object's box: for a round shape, its radius,
// which the sphere around the box overstates by up to the square root of 3.
float largestHalfExtent(const MeshShape& m, const Mat4& model) {
    const Vec3 half = (m.boundsMax - m.boundsMin) * 0.5f;
    return std::max({half.x, half.y, half.z}) * largestScale(model);
}

// Plane test of a sphere against the view volume (planes from the matrix rows).
bool insideView(const Mat4& vp, Vec3 c, float r) {
    const Vec4 row0{vp[0][0], vp[1][0], vp[2][0], vp[3][0]};
    const Vec4 row1{vp[0][1], vp[1][1], vp[2][1], vp[3][1]};
    const Vec4 row2{vp[0][2], vp[1][2], vp[2][2], vp[3][2]};
    const Vec4 row3{vp[0][3], vp[1][3], vp[2][3], vp[3][3]};
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const Vec4& p : planes) {
        const float len = glm::length(Vec3(p));
        if (len <= 0) continue;
        if ((glm::dot(Vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}
}  // namespace

FrameList::FrameList() {
    renderers_.reserve(1024);
    pointLights_.reserve(kMaxPointLights);
    projectors_.reserve(kMaxProjectors);
    opaque_.reserve(2048);
    transparent_.reserve(512);
    floorsToCut_.reserve(64);
}

void FrameList::build(const engine::Objects& objects, int width, int height, const WorldLook& look, DrawResources& resources) {
    gather(objects, look, resources);
    view_ = {0, 0, std::max(width, 1), std::max(height, 1)};
    setCamera(width, height);
    collectItems(resources);
    markerVertices_.clear();
}

void FrameList::listMarkers(const engine::Gizmos& gizmos) {
    markerVertices_.clear();
    if (!camera_ || gizmos.empty()) return;
    for (const engine::GizmoLine& l : gizmos.lines()) {
        markerVertices_.push_back({l.from, l.color});
        markerVertices_.push_back({l.to, l.color});
    }
}

void FrameList::setCamera(int width, int height) {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    if (!camera_) {
        viewProjection_ = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f);
        return;
    }
    const Mat4 projection = camera_->projection(aspect);
    viewProjection_ = projection * camera_->view();
    cameraPosition_ = camera_->transform().position();
    cameraForward_ = camera_->transform().forward();
    orthographic_ = camera_->orthographic;
    pixelsPerUnit_ = projection[1][1] * float(height) * 0.5f;
}

// One walk over the scene: the lights, the projectors and the renderers.
void FrameList::gather(const engine::Objects& objects, const WorldLook& look, DrawResources& resources) {
    camera_ = engine::viewCamera(objects);
    renderers_.clear();
    pointLights_.clear();
    projectors_.clear();
    const engine::Light* sun = nullptr;
    const engine::SceneLighting* lighting = nullptr;
    for (const engine::GameObject* o : objects.all()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (const auto* r = enabledComponent<engine::MeshRenderer>(c)) renderers_.push_back(r);
            else if (const auto* lit = enabledComponent<engine::SceneLighting>(c); lit && !lighting) lighting = lit;
            else if (const auto* l = enabledComponent<engine::Light>(c)) {
                if (l->lightType() == engine::LightType::Directional) {
                    if (!sun) sun = l;
                } else if (int(pointLights_.size()) < kMaxPointLights) {
                    const float range = std::max(l->range, 0.001f);
                    const Vec3 at = l->transform().position();
                    pointLights_.push_back({Vec4(at, 1.0f / (range * range)), toVec3(l->color) * l->intensity, {at - Vec3(range), at + Vec3(range)}});
                }
            } else if (const auto* p = enabledComponent<engine::Projector>(c); p && int(projectors_.size()) < kMaxProjectors) {
                const engine::Transform& t = o->transform();
                const float s = std::max(p->orthographicSize, 0.0001f);
                const Vec3 fwd = t.forward();
                ProjectorView v;
                v.matrix = glm::ortho(-s, s, -s, s, p->nearClip, std::max(p->farClip, p->nearClip + 0.001f)) * engine::viewMatrix(t);
                v.params = Vec4(std::clamp(p->strength, 0.0f, 1.0f), fwd);
                v.texture = p->texture ? resources.texture(p->texture) : 0;
                v.ignoreLayers = p->ignoreLayers;
                // Its box is the unit cube of its own clip space; the projection is
                // orthographic, so the cube's corners map back without a divide.
                v.reach = boundsOf(placedBoxCorners(Vec3(-1), Vec3(1), glm::inverse(v.matrix)));
                if (v.texture) projectors_.push_back(v);
            }
        }
    }
    if (sun) {
        sunDirection_ = -glm::normalize(sun->transform().forward());
        sunColor_ = toVec3(sun->color) * sun->intensity;
    } else {
        sunDirection_ = glm::normalize(look.defaultSunDirection);
        sunColor_ = look.defaultSunColor;
    }
    takeLighting(lighting, look);
}

// The scene's first lighting, or else the given look under the camera's sky.
void FrameList::takeLighting(const engine::SceneLighting* lighting, const WorldLook& look) {
    look_ = look;
    if (!lighting) {
        sky_ = skyColoursFor(toVec3(camera_ ? camera_->backgroundColor : engine::Color{0.55f, 0.78f, 0.95f, 1}));
        return;
    }
    look_.skyAmbient = toVec3(lighting->skyAmbient);
    look_.groundAmbient = toVec3(lighting->groundAmbient);
    look_.fogStart = lighting->fogStart;
    look_.fogEnd = lighting->fogEnd;
    sky_ = {toVec3(lighting->zenith), toVec3(lighting->horizon), toVec3(lighting->ground), toVec3(lighting->sunGlow)};
}

// A light adds nothing beyond its range, so only objects whose sphere it reaches pay for it.
int FrameList::pointLightsReaching(Vec3 centre, float radius) const {
    int mask = 0;
    for (int i = 0; i < int(pointLights_.size()); ++i) {
        const Vec4& l = pointLights_[i].positionRange;
        const float range = 1.0f / std::sqrt(l.w);
        if (glm::length(Vec3(l) - centre) < radius + range) mask |= 1 << i;
    }
    return mask;
}

// A projector darkens nothing outside its box.
int FrameList::projectorsHolding(int layer, Vec3 centre, float radius) const {
    int mask = 0;
    for (int i = 0; i < int(projectors_.size()); ++i) {
        const ProjectorView& p = projectors_[i];
        if ((p.ignoreLayers & (1 << layer)) == 0 && insideView(p.matrix, centre, radius)) mask |= 1 << i;
    }
    return mask;
}

// Pixels that `radius` around `centre` spans on screen.
float FrameList::screenRadius(Vec3 centre, float radius) const {
    if (orthographic_) return radius * pixelsPerUnit_;
    const float depth = glm::dot(centre - cameraPosition_, cameraForward_);
    return depth > radius ? radius * pixelsPerUnit_ / depth : std::numeric_limits<float>::infinity();
}

// Where each effect in the masks can show on an object: the screen outline
// of the part of the object's box inside the effect's.
FrameList::EffectRects FrameList::effectRectsOn(const WorldBox& objectBox, int pointMask, int projectorMask) const {
    auto onObject = [&](const WorldBox& reach) {
        const WorldBox shared = intersection(objectBox, reach);
        return shared.empty() ? PixelRect{} : screenRectOf(boxCorners(shared.min, shared.max), viewProjection_, view_.x1, view_.y1);
    };
    EffectRects rects{};
    for (int i = 0; i < int(pointLights_.size()); ++i)
        if (pointMask & (1 << i)) rects[i] = onObject(pointLights_[i].reach);
    for (int i = 0; i < int(projectors_.size()); ++i)
        if (projectorMask & (1 << i)) rects[kMaxPointLights + i] = onObject(projectors_[i].reach);
    return rects;
}

// Where an object's draw splits by the local lights and projectors over it:
// the parts, left in regions_, and the effects that reach the object at all.
// Each part draws all `draws` of the object's submeshes, with `triangles` in all.
FrameList::Split FrameList::splitObject(const PixelRect& objectRect, const EffectRects& effectRects, int effects, int draws, long triangles) {
    if (effects == 0) return {};
    Split split;
    split.parts = splitByEffects(objectRect, effectRects, regions_);
    for (int i = 0; i < split.parts; ++i) split.reaching |= regions_[i].effects;
    long spared = 0;   // pixels that drawing in parts keeps some effect off
    for (int i = 0; i < split.parts; ++i)
        if (regions_[i].effects != split.reaching)
            spared += long(regions_[i].rect.x1 - regions_[i].rect.x0) * long(regions_[i].rect.y1 - regions_[i].rect.y0);
    // Each further part costs the driver's set-up of its draws and of every
    // triangle in them again, on the one thread that feeds the rasteriser;
    // reckoned in the pixels whose effects cost as much.
    constexpr long kPixelsPerExtraDraw = 16384, kPixelsPerExtraTriangle = 80;
    const long perPart = draws * kPixelsPerExtraDraw + triangles * kPixelsPerExtraTriangle;
    split.worthIt = split.parts > 1 && spared >= long(split.parts - 1) * perPart;
    return split;
}

// One submesh's draws: in the split's parts, each running only the effects
// over it, or whole with the effects that reach the object. A see-through
// object stays whole: with multisampling, Mesa's software rasteriser draws a
// pixel on a scissor's edge from both sides, and blended twice it shows as a
// light seam.
void FrameList::addItems(const DrawItem& whole, const Split& split) {
    std::vector<DrawItem>& list = whole.material->transparent ? transparent_ : opaque_;
    auto withEffects = [](DrawItem item, int effects) {
        item.pointMask = effects & ((1 << kMaxPointLights) - 1);
        item.projectorMask = effects >> kMaxPointLights;
        return item;
    };
    if (!split.worthIt || whole.material->transparent) {
        list.push_back(withEffects(whole, split.reaching));
        return;
    }
    for (int i = 0; i < split.parts; ++i) {
        DrawItem part = withEffects(whole, regions_[i].effects);
        part.scissor = regions_[i].rect;
        list.push_back(part);
    }
}

// Every box is known now: each floor is drawn without the ground they hide,
// each scissored part of it with just the triangles that can show there.
void FrameList::cutFloors() {
    for (const FloorToCut& f : floorsToCut_) {
        const FloorCuts::Range cut = cuts_.cut(f.mesh->floors[f.submesh], f.model);
        if (cut.count == 0) continue;
        if (f.endItem - f.firstItem > 1) cuts_.project(cut, viewProjection_ * f.model, view_.x1, view_.y1);
        for (std::size_t k = f.firstItem; k < f.endItem; ++k) {
            DrawItem& part = opaque_[k];
            part.cut = f.endItem - f.firstItem > 1 ? cuts_.within(cut, part.scissor) : cut;
            // Nothing of it there: a draw of no triangles.
            if (part.cut.count == 0) part.count = 0;
        }
    }
    floorsToCut_.clear();
}

void FrameList::collectItems(DrawResources& resources) {
    opaque_.clear();
    transparent_.clear();
    floorsToCut_.clear();
    if (!camera_) {
        cuts_.begin(false, {}, {0, 0, 1}, 0);
        return;
    }
    cuts_.begin(!camera_->orthographic, cameraPosition_, cameraForward_, camera_->nearClip);
    for (const engine::MeshRenderer* r : renderers_) addRenderer(*r, resources);
    cutFloors();
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void FrameList::addRenderer(const engine::MeshRenderer& r, DrawResources& resources) {
    engine::GameObject& o = r.gameObject();
    if (o.layer < 0 || o.layer > 31 || !(camera_->cullingMask & (1 << o.layer))) return;
    auto* filter = o.getComponent<engine::MeshFilter>();
    if (!filter) return;
    const MeshShape* mesh = resources.mesh(filter->mesh);
    if (!mesh) return;
    const Mat4 model = o.transform().localToWorld();
    Vec3 centre;
    float radius = 0;
    boundingSphere(*mesh, model, centre, radius);
    if (!insideView(viewProjection_, centre, radius)) return;
    const std::array<Vec3, 8> corners = placedBoxCorners(mesh->boundsMin, mesh->boundsMax, model);
    const PixelRect objectRect = screenRectOf(corners, viewProjection_, view_.x1, view_.y1);
    if (objectRect.empty()) return;
    const float shownRadius = screenRadius(centre, largestHalfExtent(*mesh, model));
    if (const auto& drawn = engine::meshForScreenRadius(filter->mesh, shownRadius); drawn != filter->mesh)
        if (const MeshShape* simpler = resources.mesh(drawn)) mesh = simpler;
    // Submesh i takes slot i; a submesh without a slot is not drawn.
    const std::size_t n = std::min(mesh->submeshes.size(), r.materials.size());
    int draws = 0;
    long triangles = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (mesh->submeshes[i].count > 0) {
            ++draws;
            triangles += mesh->submeshes[i].count / 3;
        }
    const int projectorMask = projectorsHolding(o.layer, centre, radius);
    const int pointMask = pointLightsReaching(centre, radius);
    const Split split = splitObject(objectRect, effectRectsOn(boundsOf(corners), pointMask, projectorMask),
                                    pointMask | projectorMask << kMaxPointLights, draws, triangles);
    const bool mirrored = glm::determinant(Mat4(glm::mat3(model))) < 0;
    const float distance = glm::length(centre - cameraPosition_);
    bool allOpaque = n == mesh->submeshes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MeshShape::Range range = mesh->submeshes[i];
        if (range.count == 0) continue;
        const engine::Material& m = r.materials[i];
        allOpaque = allOpaque && !m.transparent;
        const std::size_t firstItem = opaque_.size();
        addItems({mesh->vertexArray, range.offset, range.count, &m, resources.texture(m.texture), model, distance, distance + radius,
                  projectorMask, pointMask, mirrored, view_},
                 split);
        if (!m.transparent && i < mesh->floors.size() && !mesh->floors[i].floor.empty())
            floorsToCut_.push_back({mesh, i, firstItem, opaque_.size(), model});
    }
    if (mesh->solidBox && allOpaque) cuts_.addOccluder(*mesh, model);
}

}  // namespace platform::gl
