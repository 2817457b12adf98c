/*
 * Turns one frame's list of draw items into GL calls, building variants of one surface shader as
 * items first need them. render() fills list_, which the later steps read, then clears, uploads
 * the cut floors, fixes the frame's fog and samplers, and draws. For each item drawItem() gets a
 * program from useVariant(), which brings that program's frame and light uniforms up to date
 * before the item's own are set. Members such as currentProgram_, albedoSampler_ and scissor_
 * mirror GL's state to skip repeated calls, so they have to be reset wherever other code may have
 * changed it.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

using engine::Vec3;
using engine::Vec4;

// Packs the choices into an index into variants_. Slots 0 and 1 are unlit, without and with fog;
// lit ones follow, with fog as the lowest digit, then gloss, projectors and point lights. Two
// point lights, one projector, glossy, no fog: lit = 2 * 3 + 1 = 7, index 2 + (7 * 2 + 1) * 2 + 0
// = 32. The largest is 2 + (14 * 2 + 1) * 2 + 1 = 61, the last of kVariants, so a change here has
// to change kVariants too.
int SceneRenderer::variantOf(bool unlit, int pointLights, int projectors, bool glossy, bool fog) {
    if (unlit) return fog ? 1 : 0;
    const int lit = std::clamp(pointLights, 0, kMaxPointLights) * (kMaxProjectors + 1) + std::clamp(projectors, 0, kMaxProjectors);
    return 2 + (lit * 2 + (glossy ? 1 : 0)) * 2 + (fog ? 1 : 0);
}

// Each step clears the lowest set bit, so the loop runs once per set bit: 1011 becomes 1010, 1000,
// then 0, which counts 3. A mask of 0 gives 0.
int SceneRenderer::bitCount(int mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

bool SceneRenderer::buildAllVariants(std::string& error) {
    // For unlit the three inner ranges shrink to the single value 0, as variantOf() ignores them
    // there. Variants already built are skipped, and the first failure stops the loop with its
    // message in error; those built before it stay usable.
    for (int unlit = 1; unlit >= 0; --unlit)
        for (int points = 0; points <= (unlit ? 0 : kMaxPointLights); ++points)
            for (int projectors = 0; projectors <= (unlit ? 0 : kMaxProjectors); ++projectors)
                for (int glossy = 0; glossy <= (unlit ? 0 : 1); ++glossy)
                    for (int fog = 0; fog <= 1; ++fog)
                        if (!variants_[variantOf(unlit != 0, points, projectors, glossy != 0, fog != 0)].id &&
                            !buildSurfaceVariant(unlit != 0, points, projectors, glossy != 0, fog != 0, error))
                            return false;
    glUseProgram(0);
    return true;
}

// The defines go in front of both stages, so the two agree on which varyings exist. On success the
// new program is left in use, which callers have to undo or record in currentProgram_.
bool SceneRenderer::buildSurfaceVariant(bool unlit, int points, int projectors, bool glossy, bool fog, std::string& error) {
    const std::string defines = "#define UNLIT " + std::to_string(int(unlit)) + "\n#define POINT_LIGHTS " + std::to_string(points) +
                                "\n#define PROJECTORS " + std::to_string(projectors) + "\n#define GLOSSY " + std::to_string(int(glossy)) +
                                "\n#define FOG " + std::to_string(int(fog)) + "\n";
    SurfaceProgram& p = variants_[variantOf(unlit, points, projectors, glossy, fog)];
    p.id = buildProgram((defines + kSurfaceVertex).c_str(), (defines + kSurfaceFragment).c_str(), error);
    if (!p.id) return false;
    // A uniform that the variant does not have gets location -1, and GL ignores writes to that.
    // The setters can therefore write the same set for each variant without asking what it
    // contains.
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
    // Sampler units are part of the program's state, so setting them once is enough: the surface
    // picture on unit 0, projector pictures on 1 and 2. glUniform1i writes to the program in use,
    // hence the glUseProgram before.
    glUniform1i(loc("uAlbedo"), 0);
    glUniform1i(loc("uProjectorTexture0"), 1);
    glUniform1i(loc("uProjectorTexture1"), 2);
    return true;
}

bool SceneRenderer::create(std::string& error) {
    // Only the plain lit variant now, which nearly every scene draws with and
    // which shows a broken shader at start; the others compile on the first
    // frame that needs them. All 62 up front took a third of the start-up
    // and kept the driver's compiled copies of variants no scene uses.
    if (!buildSurfaceVariant(false, 0, 0, false, false, error)) return false;
    glUseProgram(0);
    if (!sky_.create(error)) return false;
    if (!markers_.create(error)) return false;
    // The offsets given to GL below count in floats: 3 + 3 + 2 + 1 = 9. A new or padded field in
    // FloorVertex stops the build here instead of shifting the attributes.
    static_assert(sizeof(FloorVertex) == 9 * sizeof(float), "position, normal, uv, as the meshes have them, and the rim");
    const bool madeCutFloors = cutFloors_.create(
        sizeof(FloorVertex), {{3, offsetof(FloorVertex, position)}, {3, offsetof(FloorVertex, normal)}, {2, offsetof(FloorVertex, uv)}, {1, offsetof(FloorVertex, rim)}},
        false);
    glBindVertexArray(0);
    if (!madeCutFloors) {
        error = "could not make the buffer for cut floors";
        return false;
    }
    textures_.create();
    return true;
}

// Needs the GL context still current, as it deletes GL objects.
void SceneRenderer::destroy() {
    cutFloors_.destroy();
    meshes_.destroy();
    textures_.destroy();
    for (SurfaceProgram& p : variants_) {
        if (p.id) glDeleteProgram(p.id);
        // Back to defaults, with id 0 and failed false, so a later create() builds the programs
        // anew rather than using deleted ones.
        p = SurfaceProgram{};
    }
    sky_.destroy();
    markers_.destroy();
}

// The cut floors' vertices go to the driver before any is drawn.
void SceneRenderer::uploadCutFloors() {
    const std::vector<FloorVertex>& vertices = list_.cutFloorVertices();
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, cutFloors_.vertices);
    // Fresh storage each frame: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(FloorVertex)), vertices.data(), GL_STREAM_DRAW);
}

// Has to run after list_.build() and before the first useVariant(), which reads frame_ and
// compares with frameNumber_. Raising that number is what makes each program's uniforms out of
// date.
void SceneRenderer::setFrameValues(const engine::Camera& cam) {
    ++frameNumber_;
    // Fog fades far ground into the horizon colour of the sky.
    frame_.fogColor = list_.sky().horizon;
    // Fog is complete at the far plane at the latest, so ground does not end in a visible edge,
    // and it starts no later than halfway there. With fogStart 80, fogEnd 200 and farClip 100 the
    // range is 50 to 100 and the factor 0.02: at depth 75 the shader gets 0.5, squared to a blend
    // of 0.25. An empty range gives factor 0, which useVariant() takes as no fog.
    const float fogEnd = std::min(list_.look().fogEnd, cam.farClip);
    const float fogStart = std::min(list_.look().fogStart, fogEnd * 0.5f);
    frame_.fogRange = {fogStart, fogEnd > fogStart ? 1.0f / (fogEnd - fogStart) : 0.0f};
    // Forgets what was bound last frame, as other drawing may have changed it since; the first
    // item then binds its program again.
    currentProgram_ = 0;
    for (GLuint& t : boundProjectorTexture_) t = 0;
    // A sampler object overrides the filtering and wrapping stored in the texture itself. Surface
    // pictures on unit 0 may repeat, while projector pictures on 1 and 2 are clamped.
    glBindSampler(0, textures_.repeatSampler());
    albedoSampler_ = textures_.repeatSampler();
    glBindSampler(1, textures_.clampSampler());
    glBindSampler(2, textures_.clampSampler());
}

// Writes the values shared by all items into p, which has to be the program in use. GL keeps
// uniforms per program, so each variant needs this once in every frame that uses it.
void SceneRenderer::setFrameUniforms(SurfaceProgram& p) {
    const SurfaceUniforms& u = p.u;
    const Vec3 cameraPosition = list_.cameraPosition(), cameraForward = list_.cameraForward();
    const Vec3 sunDirection = list_.sunDirection(), sunColor = list_.sunColor();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(list_.viewProjection()));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(u.cameraForward, 1, glm::value_ptr(cameraForward));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(list_.look().skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(list_.look().groundAmbient));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(frame_.fogColor));
    glUniform2fv(u.fogRange, 1, glm::value_ptr(frame_.fogRange));
    p.frameSet = frameNumber_;
    // The lights may have moved since the last frame, so an unchanged mask does not mean unchanged
    // values. -1 makes the next call send them again.
    p.pointMask = p.projectorMask = -1;
}

// The variant's light slots take the lights of the mask in order.
void SceneRenderer::setPointLights(SurfaceProgram& p, int mask) {
    // Consecutive items under the same lights cost nothing here.
    if (mask == p.pointMask) return;
    p.pointMask = mask;
    Vec4 positions[kMaxPointLights];
    Vec3 colours[kMaxPointLights];
    int n = 0;
    const std::vector<PointLightView>& lights = list_.pointLights();
    // Packs the chosen lights without gaps, since the shader loops from 0 to POINT_LIGHTS. Mask
    // 101 puts light 0 in slot 0 and light 2 in slot 1, for a variant with two lights. The mask
    // may have at most kMaxPointLights bits set, which is the size of the local arrays.
    for (int i = 0; i < int(lights.size()); ++i)
        if (mask & (1 << i)) {
            positions[n] = lights[i].positionRange;
            colours[n] = lights[i].colour;
            ++n;
        }
    if (n == 0) return;
    glUniform4fv(p.u.pointPositionRange, n, glm::value_ptr(positions[0]));
    glUniform3fv(p.u.pointColor, n, glm::value_ptr(colours[0]));
}

void SceneRenderer::setProjectors(SurfaceProgram& p, int mask) {
    if (mask == p.projectorMask) return;
    p.projectorMask = mask;
    // slot counts only the projectors in the mask: with mask 10, projector 1 fills slot 0, the one
    // slot that a variant with PROJECTORS 1 declares.
    int slot = 0;
    const std::vector<ProjectorView>& projectors = list_.projectors();
    for (int i = 0; i < int(projectors.size()); ++i) {
        if (!(mask & (1 << i))) continue;
        const ProjectorView& v = projectors[i];
        glUniformMatrix4fv(p.u.projectorMatrix[slot], 1, GL_FALSE, glm::value_ptr(v.matrix));
        glUniform4fv(p.u.projectorParams[slot], 1, glm::value_ptr(v.params));
        if (boundProjectorTexture_[slot] != v.texture) {
            glActiveTexture(GL_TEXTURE1 + slot);
            glBindTexture(GL_TEXTURE_2D, v.texture);
            // Unit 0 has to be active again, because drawItem() binds the surface picture without
            // choosing a unit.
            glActiveTexture(GL_TEXTURE0);
            boundProjectorTexture_[slot] = v.texture;
        }
        ++slot;
    }
}

// Returns the program for this item, in use and with its frame and light uniforms set, or null if
// it does not compile. Variants are built here on first need, so that frame pays for the compile.
SceneRenderer::SurfaceProgram* SceneRenderer::useVariant(const DrawItem& item) {
    const bool unlit = item.material->unlit;
    const bool glossy = item.material->glossiness >= kGlossyFrom;
    // Fog only thickens beyond its start: nearer objects skip it.
    const bool fog = frame_.fogRange.y > 0 && item.farthest > frame_.fogRange.x;
    // Unlit surfaces take no light or shadow: their variant has no slots for
    // them, whatever the item that first needs it is reached by.
    const int points = unlit ? 0 : bitCount(item.pointMask), projectors = unlit ? 0 : bitCount(item.projectorMask);
    // The zero counts for unlit items are needed for compiling as well: the vertex shader's
    // projector code uses the normal n, which an UNLIT build does not declare.
    SurfaceProgram& p = variants_[variantOf(unlit, points, projectors, glossy, fog)];
    if (!p.id) {
        // A failed variant is not tried again, which would cost a compile and a log line for each
        // of its items in each frame.
        if (p.failed) return nullptr;
        std::string error;
        if (!buildSurfaceVariant(unlit, points, projectors, glossy, fog, error)) {
            p.failed = true;
            engine::log::error("a surface shader variant does not compile; its surfaces are not drawn: " + error);
            return nullptr;
        }
        currentProgram_ = p.id;   // building left it in use
    }
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    // Comes after glUseProgram, since glUniform calls write to the current program. A newly built
    // variant has frameSet -1 and so passes through here too.
    if (p.frameSet != frameNumber_) setFrameUniforms(p);
    if (!unlit) {
        setPointLights(p, item.pointMask);
        setProjectors(p, item.projectorMask);
    }
    return &p;
}

void SceneRenderer::drawItem(const DrawItem& item) {
    if (item.drawsNothing()) return;
    const engine::Material& m = *item.material;
    const SurfaceProgram* p = useVariant(item);
    if (!p) return;
    const SurfaceUniforms& u = p->u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // Normals need the inverse transpose to stay at right angles to a surface that is scaled
    // unevenly: a model stretched by 2 along x scales the normal's x by 0.5. The shader normalises
    // the result.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // At 1 the shader takes the rim stored in each vertex, at 0 it works it out from the view
    // angle. Only cut floors carry their own.
    glUniform1f(u.givenRim, item.cut.count > 0 ? 1.0f : 0.0f);
    glUniform2f(u.textureScale, m.textureScale.x, m.textureScale.y);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(u.gloss, std::clamp(m.glossiness, 0.0f, 1.0f));
    glUniform1f(u.metallic, std::clamp(m.metallic, 0.0f, 1.0f));
    glUniform1i(u.transparent, m.transparent ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    // The white texture gets the plain sampler, other textures the repeating one. The sampler
    // changes only when it differs from the one on the unit.
    if (const GLuint sampler = item.texture == textures_.white() ? textures_.plainSampler() : textures_.repeatSampler(); sampler != albedoSampler_) {
        glBindSampler(0, sampler);
        albedoSampler_ = sampler;
    }
    scissorTo(item.scissor);
    // The view mirrors the left-handed world: outward faces turn clockwise on screen.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    // Cut floors are plain triangles in the buffer filled by uploadCutFloors(), with first and
    // count in vertices. Other items are indexed, and their offset counts indices while GL wants
    // bytes: offset 300 becomes 1200.
    if (item.cut.count > 0) {
        glBindVertexArray(cutFloors_.array);
        glDrawArrays(GL_TRIANGLES, item.cut.first, item.cut.count);
    } else {
        glBindVertexArray(item.vertexArray);
        glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(std::uintptr_t(item.offset) * sizeof(std::uint32_t)));
    }
}

void SceneRenderer::scissorTo(const PixelRect& r) {
    if (r == scissor_) return;
    // glScissor wants a corner and a size, and PixelRect holds two corners: 10, 20 to 110, 70
    // becomes 10, 20, 100, 50.
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    scissor_ = r;
}

void SceneRenderer::drawSky() {
    // The sky may leave another program in use, so the next surface has to select its own again.
    currentProgram_ = 0;
    sky_.draw(list_.sky(), list_.viewProjection(), list_.sunDirection());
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
    // The real scissor is unknown at this point, so the mirror is cleared before the view's
    // rectangle is set.
    scissor_ = {};
    scissorTo(list_.view());
    for (const DrawItem& item : list_.opaque()) drawItem(item);
}

// Runs after drawOpaque() and relies on the depth test, scissor test and texture unit it set up.
void SceneRenderer::drawTransparent() {
    currentProgram_ = 0;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader has already multiplied the colour by alpha, so the source is added whole. Colour
    // 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.75 * 0.4 = 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones in front but leave no depth, so one does
    // not cut out another behind it. They blend in the order of the list.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : list_.transparent()) drawItem(item);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // glClear obeys the scissor, so leaving the test on would limit the next frame's clear to the
    // last item's rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// The backdrop: below the sky's cap, and behind an orthographic view, it is
// flat, and the clear paints it.
void SceneRenderer::clearView(const engine::Camera* cam) {
    const Vec3 backdrop = cam && cam->orthographic ? list_.sky().horizon : list_.sky().ground;
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::render(engine::Engine& e, int width, int height) {
    // Passes itself as DrawResources, so the list gets its meshes and textures through mesh() and
    // texture() while it is built. The steps below read the result.
    list_.build(e.objects, width, height, look, *this);
    list_.listMarkers(e.gizmos);
    const engine::Camera* cam = list_.camera();
    clearView(cam);
    if (cam) {
        uploadCutFloors();
        setFrameValues(*cam);
        if (!cam->orthographic) drawSky();
        drawOpaque();
        drawTransparent();
        markers_.draw(list_.markerVertices(), list_.viewProjection());
    } else {
        // Without a camera there are no frame values to set and no items are drawn, only the sky
        // over the cleared view.
        drawSky();
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // A sampler left on a unit would override the settings of textures that later drawing binds
    // there.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    glBindSampler(2, 0);
    glUseProgram(0);
    // Resources of scenes that are gone are let go now and then, not every frame.
    if (++framesSinceCleanup_ >= 600) {
        // About every ten seconds at 60 frames a second. It comes after the drawing, when this
        // frame's items no longer need their meshes and textures.
        framesSinceCleanup_ = 0;
        meshes_.collectGarbage();
        textures_.collectGarbage();
    }
}

}  // namespace platform::gl
