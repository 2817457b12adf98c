// The 3D view in GL: the frame's list (FrameList) decides what is drawn;
// this uploads what it needs, sets the state and draws it, lit by the sun
// and point lights, with the ball's projected shadow, over a sky gradient.
// The sky first (SkyDome), then the opaque items, then the see-through ones,
// each with the variant of the surface shader that runs just the effects
// over it; in the debug view, the editor markers last (MarkerLines). A frame
// reuses its lists and allocates nothing.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "platform/gl/FrameList.h"
#include "platform/gl/GlMeshes.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/MarkerLines.h"
#include "platform/gl/SceneShaders.h"
#include "platform/gl/SkyDome.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

class SceneRenderer final : private DrawResources {
public:
    bool create(std::string& error);
    void destroy();
    // Every variant of the surface shader at once, as drawing builds each on
    // its first need: a check that they all compile.
    bool buildAllVariants(std::string& error);
    void render(engine::Engine& e, int width, int height);
    TextureCache& textures() { return textures_; }
    MeshCache& meshes() { return meshes_; }
    WorldLook look;

private:
    struct SurfaceUniforms {
        GLint model, normalMatrix, viewProjection, textureScale, color, emission, gloss, metallic, transparent,
            cameraPosition, cameraForward, sunDirection, sunColor, skyAmbient, groundAmbient, pointPositionRange, pointColor, fogColor,
            fogRange, givenRim, projectorMatrix[kMaxProjectors], projectorParams[kMaxProjectors];
    };
    // One variant of the surface shader, and what it was last given this frame.
    struct SurfaceProgram {
        GLuint id = 0;
        bool failed = false;   // did not compile: its items are left out, told once
        SurfaceUniforms u{};
        std::int64_t frameSet = -1;
        int pointMask = -1, projectorMask = -1;
    };
    // Frame-wide values every variant receives once per frame.
    struct FrameValues {
        engine::Vec3 fogColor{0};
        engine::Vec2 fogRange{0};        // start, 1 / (end - start); 0 for no fog
    };
    static constexpr int kVariants = 2 + (kMaxPointLights + 1) * (kMaxProjectors + 1) * 2 * 2;
    static int variantOf(bool unlit, int pointLights, int projectors, bool glossy, bool fog);
    static int bitCount(int mask);

    // The frame list's way to the GPU's copies.
    const MeshShape* mesh(const std::shared_ptr<engine::Mesh>& mesh) override { return meshes_.get(mesh); }
    std::uint32_t texture(const std::shared_ptr<engine::Texture>& texture) override { return textures_.get(texture); }

    bool buildSurfaceVariant(bool unlit, int points, int projectors, bool glossy, bool fog, std::string& error);
    void clearView(const engine::Camera* cam);
    void uploadCutFloors();
    void drawSky();
    void drawOpaque();
    void drawTransparent();
    void setFrameValues(const engine::Camera& cam);
    SurfaceProgram* useVariant(const DrawItem& item);
    void setFrameUniforms(SurfaceProgram& p);
    void setPointLights(SurfaceProgram& p, int mask);
    void setProjectors(SurfaceProgram& p, int mask);
    void drawItem(const DrawItem& item);
    void scissorTo(const PixelRect& r);

    FrameList list_;
    SurfaceProgram variants_[kVariants];
    SkyDome sky_;
    MarkerLines markers_;
    GLuint currentProgram_ = 0;
    GLuint boundProjectorTexture_[kMaxProjectors] = {};
    TextureCache textures_;
    MeshCache meshes_;
    VertexBuffers cutFloors_;      // the frame's cut floors
    PixelRect scissor_;            // the scissor GL has now
    GLuint albedoSampler_ = 0;     // the sampler on the surface texture's unit now
    FrameValues frame_;
    std::int64_t frameNumber_ = 0;
    std::int64_t framesSinceCleanup_ = 0;
};

}  // namespace platform::gl
