#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {
template <class T>
T* enabledComponent(const std::unique_ptr<engine::Component>& c) {
    auto* t = dynamic_cast<T*>(c.get());
    return t && !t->isRemoved() && t->enabled() ? t : nullptr;
}

Vec3 toVec3(const engine::Color& c) { return {c.r, c.g, c.b}; }

float largestScale(const Mat4& model) {
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// World-space sphere around a mesh's box, for the view test.
void boundingSphere(const GpuMesh& m, const Mat4& model, Vec3& centre, float& radius) {
    const Vec3 localCentre = (m.boundsMin + m.boundsMax) * 0.5f;
    const Vec3 half = (m.boundsMax - m.boundsMin) * 0.5f;
    centre = Vec3(model * Vec4(localCentre, 1));
    radius = glm::length(half) * largestScale(model);
}

// Half the largest side of the object's box: for a round shape, its radius,
// which the sphere around the box overstates by up to the square root of 3.
float largestHalfExtent(const GpuMesh& m, const Mat4& model) {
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

int SceneRenderer::variantOf(bool unlit, int pointLights, int projectors, bool glossy, bool fog) {
    if (unlit) return fog ? 1 : 0;
    const int lit = std::clamp(pointLights, 0, kMaxPointLights) * (kMaxProjectors + 1) + std::clamp(projectors, 0, kMaxProjectors);
    return 2 + (lit * 2 + (glossy ? 1 : 0)) * 2 + (fog ? 1 : 0);
}

int SceneRenderer::bitCount(int mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

bool SceneRenderer::buildSurfaceVariants(std::string& error) {
    for (int unlit = 1; unlit >= 0; --unlit)
        for (int points = 0; points <= (unlit ? 0 : kMaxPointLights); ++points)
            for (int projectors = 0; projectors <= (unlit ? 0 : kMaxProjectors); ++projectors)
                for (int glossy = 0; glossy <= (unlit ? 0 : 1); ++glossy)
                    for (int fog = 0; fog <= 1; ++fog)
                        if (!buildSurfaceVariant(unlit != 0, points, projectors, glossy != 0, fog != 0, error)) return false;
    glUseProgram(0);
    return true;
}

bool SceneRenderer::buildSurfaceVariant(bool unlit, int points, int projectors, bool glossy, bool fog, std::string& error) {
    const std::string defines = "#define UNLIT " + std::to_string(int(unlit)) + "\n#define POINT_LIGHTS " + std::to_string(points) +
                                "\n#define PROJECTORS " + std::to_string(projectors) + "\n#define GLOSSY " + std::to_string(int(glossy)) +
                                "\n#define FOG " + std::to_string(int(fog)) + "\n";
    SurfaceProgram& p = variants_[variantOf(unlit, points, projectors, glossy, fog)];
    p.id = buildProgram((defines + kSurfaceVertex).c_str(), (defines + kSurfaceFragment).c_str(), error);
    if (!p.id) return false;
    auto loc = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    SurfaceUniforms& u = p.u;
    u.model = loc("uModel");
    u.normalMatrix = loc("uNormalMatrix");
    u.givenRim = loc("uGivenRim");
    u.viewProjection = loc("uViewProjection");
    u.textureScale = loc("uTextureScale");
    u.color = loc("uColor");
    u.emission = loc("uEmission");
    u.gloss = loc("uGloss");
    u.metallic = loc("uMetallic");
    u.transparent = loc("uTransparent");
    u.cameraPosition = loc("uCameraPosition");
    u.cameraForward = loc("uCameraForward");
    u.sunDirection = loc("uSunDirection");
    u.sunColor = loc("uSunColor");
    u.skyAmbient = loc("uSkyAmbient");
    u.groundAmbient = loc("uGroundAmbient");
    u.pointPositionRange = loc("uPointPositionRange");
    u.pointColor = loc("uPointColor");
    u.fogColor = loc("uFogColor");
    u.fogRange = loc("uFogRange");
    u.projectorMatrix[0] = loc("uProjectorMatrix0");
    u.projectorMatrix[1] = loc("uProjectorMatrix1");
    u.projectorParams[0] = loc("uProjectorParams0");
    u.projectorParams[1] = loc("uProjectorParams1");
    glUseProgram(p.id);
    glUniform1i(loc("uAlbedo"), 0);
    glUniform1i(loc("uProjectorTexture0"), 1);
    glUniform1i(loc("uProjectorTexture1"), 2);
    return true;
}

bool SceneRenderer::create(std::string& error) {
    if (!buildSurfaceVariants(error)) return false;
    if (!sky_.create(error)) return false;
    if (!cuts_.create()) {
        error = "could not make the buffer for cut floors";
        return false;
    }
    textures_.create();
    floorsToCut_.reserve(64);

    renderers_.reserve(1024);
    pointLights_.reserve(kMaxPointLights);
    projectors_.reserve(kMaxProjectors);
    opaque_.reserve(2048);
    transparent_.reserve(512);
    return true;
}

void SceneRenderer::destroy() {
    cuts_.destroy();
    meshes_.destroy();
    textures_.destroy();
    for (SurfaceProgram& p : variants_) {
        if (p.id) glDeleteProgram(p.id);
        p = SurfaceProgram{};
    }
    sky_.destroy();
}

// One walk over the scene: the camera, the lights, the projectors and the renderers.
void SceneRenderer::gather(engine::Engine& e) {
    camera_ = engine::viewCamera(e.objects);
    renderers_.clear();
    pointLights_.clear();
    projectors_.clear();
    engine::Light* sun = nullptr;
    for (engine::GameObject* o : e.objects.all()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (auto* r = enabledComponent<engine::MeshRenderer>(c)) renderers_.push_back(r);
            else if (auto* l = enabledComponent<engine::Light>(c)) {
                if (l->lightType() == engine::LightType::Directional) {
                    if (!sun) sun = l;
                } else if (int(pointLights_.size()) < kMaxPointLights) {
                    const float range = std::max(l->range, 0.001f);
                    const Vec3 at = l->transform().position();
                    pointLights_.push_back({Vec4(at, 1.0f / (range * range)), toVec3(l->color) * l->intensity, {at - Vec3(range), at + Vec3(range)}});
                }
            } else if (auto* p = enabledComponent<engine::Projector>(c); p && int(projectors_.size()) < kMaxProjectors) {
                const engine::Transform& t = o->transform();
                const float s = std::max(p->orthographicSize, 0.0001f);
                const Vec3 fwd = t.forward();
                ProjectorView v;
                v.matrix = glm::ortho(-s, s, -s, s, p->nearClip, std::max(p->farClip, p->nearClip + 0.001f)) * engine::viewMatrix(t);
                v.params = Vec4(std::clamp(p->strength, 0.0f, 1.0f), fwd);
                v.texture = p->texture ? textures_.get(p->texture) : 0;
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
}

// A light adds nothing beyond its range, so only objects whose sphere it reaches pay for it.
int SceneRenderer::pointLightsReaching(Vec3 centre, float radius) const {
    int mask = 0;
    for (int i = 0; i < int(pointLights_.size()); ++i) {
        const Vec4& l = pointLights_[i].positionRange;
        const float range = 1.0f / std::sqrt(l.w);
        if (glm::length(Vec3(l) - centre) < radius + range) mask |= 1 << i;
    }
    return mask;
}

// A projector darkens nothing outside its box.
int SceneRenderer::projectorsHolding(int layer, Vec3 centre, float radius) const {
    int mask = 0;
    for (int i = 0; i < int(projectors_.size()); ++i) {
        const ProjectorView& p = projectors_[i];
        if ((p.ignoreLayers & (1 << layer)) == 0 && insideView(p.matrix, centre, radius)) mask |= 1 << i;
    }
    return mask;
}

// Pixels that `radius` around `centre` spans on screen.
float SceneRenderer::screenRadius(Vec3 centre, float radius) const {
    if (orthographic_) return radius * pixelsPerUnit_;
    const float depth = glm::dot(centre - cameraPosition_, frame_.cameraForward);
    return depth > radius ? radius * pixelsPerUnit_ / depth : std::numeric_limits<float>::infinity();
}

// Where each effect in the masks can show on an object: the screen outline
// of the part of the object's box inside the effect's.
SceneRenderer::EffectRects SceneRenderer::effectRectsOn(const WorldBox& objectBox, int pointMask, int projectorMask,
                                                        const Mat4& viewProjection) const {
    auto onObject = [&](const WorldBox& reach) {
        const WorldBox shared = intersection(objectBox, reach);
        return shared.empty() ? PixelRect{} : screenRectOf(boxCorners(shared.min, shared.max), viewProjection, view_.x1, view_.y1);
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
SceneRenderer::Split SceneRenderer::splitObject(const PixelRect& objectRect, const EffectRects& effectRects, int effects, int draws,
                                                long triangles) {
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
void SceneRenderer::addItems(const Item& whole, const Split& split) {
    std::vector<Item>& list = whole.material->transparent ? transparent_ : opaque_;
    auto withEffects = [](Item item, int effects) {
        item.pointMask = effects & ((1 << kMaxPointLights) - 1);
        item.projectorMask = effects >> kMaxPointLights;
        return item;
    };
    if (!split.worthIt || whole.material->transparent) {
        list.push_back(withEffects(whole, split.reaching));
        return;
    }
    for (int i = 0; i < split.parts; ++i) {
        Item part = withEffects(whole, regions_[i].effects);
        part.scissor = regions_[i].rect;
        list.push_back(part);
    }
}

// Every box is known now: each floor is drawn without the ground they hide,
// each scissored part of it with just the triangles that can show there.
void SceneRenderer::cutFloors(const Mat4& viewProjection) {
    for (const FloorToCut& f : floorsToCut_) {
        const FloorCuts::Range cut = cuts_.cut(f.mesh->floors[f.submesh], f.model);
        if (cut.count == 0) continue;
        if (f.endItem - f.firstItem > 1) cuts_.project(cut, viewProjection * f.model, view_.x1, view_.y1);
        for (std::size_t k = f.firstItem; k < f.endItem; ++k) {
            Item& part = opaque_[k];
            part.cut = f.endItem - f.firstItem > 1 ? cuts_.within(cut, part.scissor) : cut;
            // Nothing of it there: a draw of no triangles.
            if (part.cut.count == 0) part.count = 0;
        }
    }
    floorsToCut_.clear();
    cuts_.upload();
}

void SceneRenderer::collectItems(const engine::Camera& cam, const Mat4& viewProjection) {
    opaque_.clear();
    transparent_.clear();
    floorsToCut_.clear();
    cuts_.begin(!cam.orthographic, cameraPosition_, frame_.cameraForward, cam.nearClip);
    for (engine::MeshRenderer* r : renderers_) {
        engine::GameObject& o = r->gameObject();
        if (o.layer < 0 || o.layer > 31 || !(cam.cullingMask & (1 << o.layer))) continue;
        auto* filter = o.getComponent<engine::MeshFilter>();
        if (!filter) continue;
        const GpuMesh* mesh = meshes_.get(filter->mesh);
        if (!mesh) continue;
        const Mat4 model = o.transform().localToWorld();
        Vec3 centre;
        float radius = 0;
        boundingSphere(*mesh, model, centre, radius);
        if (!insideView(viewProjection, centre, radius)) continue;
        const std::array<Vec3, 8> corners = placedBoxCorners(mesh->boundsMin, mesh->boundsMax, model);
        const PixelRect objectRect = screenRectOf(corners, viewProjection, view_.x1, view_.y1);
        if (objectRect.empty()) continue;
        const float shownRadius = screenRadius(centre, largestHalfExtent(*mesh, model));
        if (const auto& drawn = engine::meshForScreenRadius(filter->mesh, shownRadius); drawn != filter->mesh)
            if (const GpuMesh* simpler = meshes_.get(drawn)) mesh = simpler;
        // Submesh i takes slot i; a submesh without a slot is not drawn.
        const std::size_t n = std::min(mesh->submeshes.size(), r->materials.size());
        int draws = 0;
        long triangles = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (mesh->submeshes[i].count > 0) {
                ++draws;
                triangles += mesh->submeshes[i].count / 3;
            }
        const int projectorMask = projectorsHolding(o.layer, centre, radius);
        const int pointMask = pointLightsReaching(centre, radius);
        const Split split = splitObject(objectRect, effectRectsOn(boundsOf(corners), pointMask, projectorMask, viewProjection),
                                        pointMask | projectorMask << kMaxPointLights, draws, triangles);
        const bool mirrored = glm::determinant(Mat4(glm::mat3(model))) < 0;
        const float distance = glm::length(centre - cameraPosition_);
        bool allOpaque = n == mesh->submeshes.size();
        for (std::size_t i = 0; i < n; ++i) {
            const GpuMesh::Range range = mesh->submeshes[i];
            if (range.count == 0) continue;
            const engine::Material& m = r->materials[i];
            allOpaque = allOpaque && !m.transparent;
            const std::size_t firstItem = opaque_.size();
            addItems({mesh, range.offset, range.count, &m, textures_.get(m.texture), model, distance, distance + radius, projectorMask, pointMask, mirrored, view_},
                     split);
            if (!m.transparent && i < mesh->floors.size() && !mesh->floors[i].floor.empty())
                floorsToCut_.push_back({mesh, i, firstItem, opaque_.size(), model});
        }
        if (mesh->solidBox && allOpaque) cuts_.addOccluder(*mesh, model);
    }
    cutFloors(viewProjection);
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::setFrameValues(const engine::Camera& cam, const Mat4& viewProjection) {
    ++frameNumber_;
    frame_.viewProjection = viewProjection;
    // Fog fades far ground into the horizon colour of the sky.
    frame_.fogColor = skyColours_.horizon;
    const float fogEnd = std::min(look.fogEnd, cam.farClip);
    const float fogStart = std::min(look.fogStart, fogEnd * 0.5f);
    frame_.fogRange = {fogStart, fogEnd > fogStart ? 1.0f / (fogEnd - fogStart) : 0.0f};
    currentProgram_ = 0;
    for (GLuint& t : boundProjectorTexture_) t = 0;
    glBindSampler(0, textures_.repeatSampler());
    albedoSampler_ = textures_.repeatSampler();
    glBindSampler(1, textures_.clampSampler());
    glBindSampler(2, textures_.clampSampler());
}

void SceneRenderer::setFrameUniforms(SurfaceProgram& p) {
    const SurfaceUniforms& u = p.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPosition_));
    glUniform3fv(u.cameraForward, 1, glm::value_ptr(frame_.cameraForward));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection_));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor_));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(look.skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(look.groundAmbient));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(frame_.fogColor));
    glUniform2fv(u.fogRange, 1, glm::value_ptr(frame_.fogRange));
    p.frameSet = frameNumber_;
    p.pointMask = p.projectorMask = -1;
}

// The variant's light slots take the lights of the mask in order.
void SceneRenderer::setPointLights(SurfaceProgram& p, int mask) {
    if (mask == p.pointMask) return;
    p.pointMask = mask;
    Vec4 positions[kMaxPointLights];
    Vec3 colours[kMaxPointLights];
    int n = 0;
    for (int i = 0; i < int(pointLights_.size()); ++i)
        if (mask & (1 << i)) {
            positions[n] = pointLights_[i].positionRange;
            colours[n] = pointLights_[i].colour;
            ++n;
        }
    if (n == 0) return;
    glUniform4fv(p.u.pointPositionRange, n, glm::value_ptr(positions[0]));
    glUniform3fv(p.u.pointColor, n, glm::value_ptr(colours[0]));
}

void SceneRenderer::setProjectors(SurfaceProgram& p, int mask) {
    if (mask == p.projectorMask) return;
    p.projectorMask = mask;
    int slot = 0;
    for (int i = 0; i < int(projectors_.size()); ++i) {
        if (!(mask & (1 << i))) continue;
        const ProjectorView& v = projectors_[i];
        glUniformMatrix4fv(p.u.projectorMatrix[slot], 1, GL_FALSE, glm::value_ptr(v.matrix));
        glUniform4fv(p.u.projectorParams[slot], 1, glm::value_ptr(v.params));
        if (boundProjectorTexture_[slot] != v.texture) {
            glActiveTexture(GL_TEXTURE1 + slot);
            glBindTexture(GL_TEXTURE_2D, v.texture);
            glActiveTexture(GL_TEXTURE0);
            boundProjectorTexture_[slot] = v.texture;
        }
        ++slot;
    }
}

SceneRenderer::SurfaceProgram& SceneRenderer::useVariant(const Item& item) {
    const bool unlit = item.material->unlit;
    const bool glossy = item.material->glossiness >= kGlossyFrom;
    // Fog only thickens beyond its start: nearer objects skip it.
    const bool fog = frame_.fogRange.y > 0 && item.farthest > frame_.fogRange.x;
    SurfaceProgram& p = variants_[variantOf(unlit, bitCount(item.pointMask), bitCount(item.projectorMask), glossy, fog)];
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    if (p.frameSet != frameNumber_) setFrameUniforms(p);
    if (!unlit) {
        setPointLights(p, item.pointMask);
        setProjectors(p, item.projectorMask);
    }
    return p;
}

void SceneRenderer::drawItem(const Item& item) {
    if (item.count == 0 && item.cut.count == 0) return;   // a cut floor's part with nothing left in it
    const engine::Material& m = *item.material;
    const SurfaceUniforms& u = useVariant(item).u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1f(u.givenRim, item.cut.count > 0 ? 1.0f : 0.0f);
    glUniform2f(u.textureScale, m.textureScale.x, m.textureScale.y);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(u.gloss, std::clamp(m.glossiness, 0.0f, 1.0f));
    glUniform1f(u.metallic, std::clamp(m.metallic, 0.0f, 1.0f));
    glUniform1i(u.transparent, m.transparent ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    if (const GLuint sampler = item.texture == textures_.white() ? textures_.plainSampler() : textures_.repeatSampler(); sampler != albedoSampler_) {
        glBindSampler(0, sampler);
        albedoSampler_ = sampler;
    }
    scissorTo(item.scissor);
    // The view mirrors the left-handed world: outward faces turn clockwise on screen.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    if (item.cut.count > 0) {
        glBindVertexArray(cuts_.vao());
        glDrawArrays(GL_TRIANGLES, item.cut.first, item.cut.count);
    } else {
        glBindVertexArray(item.mesh->buffers.array);
        glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(std::uintptr_t(item.offset) * sizeof(std::uint32_t)));
    }
}

void SceneRenderer::scissorTo(const PixelRect& r) {
    if (r == scissor_) return;
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    scissor_ = r;
}

void SceneRenderer::drawSky(const Mat4& viewProjection) {
    currentProgram_ = 0;
    sky_.draw(skyColours_, viewProjection, sunDirection_);
}

void SceneRenderer::drawOpaque() {
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    scissor_ = {};
    scissorTo(view_);
    for (const Item& item : opaque_) drawItem(item);
}

void SceneRenderer::drawTransparent() {
    currentProgram_ = 0;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) drawItem(item);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::render(engine::Engine& e, int width, int height) {
    gather(e);
    view_ = {0, 0, std::max(width, 1), std::max(height, 1)};
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    Mat4 viewProjection{1};
    if (camera_) {
        const Mat4 projection = camera_->projection(aspect);
        viewProjection = projection * camera_->view();
        cameraPosition_ = camera_->transform().position();
        frame_.cameraForward = camera_->transform().forward();
        orthographic_ = camera_->orthographic;
        pixelsPerUnit_ = projection[1][1] * float(height) * 0.5f;
    } else {
        viewProjection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f);
    }
    skyColours_ = SkyDome::coloursFor(toVec3(camera_ ? camera_->backgroundColor : engine::Color{0.55f, 0.78f, 0.95f, 1}));
    // Below the sky's cap, and behind an orthographic view, the backdrop is
    // flat: the clear paints it.
    const Vec3 backdrop = camera_ && camera_->orthographic ? skyColours_.horizon : skyColours_.ground;
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera_) {
        collectItems(*camera_, viewProjection);
        setFrameValues(*camera_, viewProjection);
        if (!camera_->orthographic) drawSky(viewProjection);
        drawOpaque();
        drawTransparent();
    } else {
        drawSky(viewProjection);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    glBindSampler(2, 0);
    glUseProgram(0);
    // Resources of scenes that are gone are let go now and then, not every frame.
    if (++framesSinceCleanup_ >= 600) {
        framesSinceCleanup_ = 0;
        meshes_.collectGarbage();
        textures_.collectGarbage();
    }
}

}  // namespace platform::gl
