// The 3D view: every active mesh renderer seen by the view camera
// (engine::viewCamera), lit by the sun and point lights, with the ball's
// projected shadow, over a sky gradient. The sky first (SkyDome), then opaque surfaces near to far, then
// see-through ones far to near. An object that a point light or the shadow
// reaches only in part is drawn in scissored pieces (ScreenRegions), each
// with the shader of the effects over it. Ground hidden behind the solid
// boxes in view is left out (FloorCuts). A frame reuses its lists and
// allocates nothing.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "platform/gl/FloorCuts.h"
#include "platform/gl/GlMeshes.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/SceneShaders.h"
#include "platform/gl/ScreenRegions.h"
#include "platform/gl/SkyDome.h"

namespace platform::gl {

// The look of the world that no scene sets: ambient light, fog, the sun
// used when a scene has no directional light.
struct WorldLook {
    engine::Vec3 skyAmbient{0.46f, 0.50f, 0.58f};
    engine::Vec3 groundAmbient{0.30f, 0.28f, 0.24f};
    engine::Vec3 defaultSunDirection{0.35f, 0.85f, -0.40f};   // towards the sun
    engine::Vec3 defaultSunColor{1.0f, 0.96f, 0.88f};
    float fogStart = 45, fogEnd = 240;                         // world units ahead of the camera, along its view
};

class SceneRenderer {
public:
    bool create(std::string& error);
    void destroy();
    void render(engine::Engine& e, int width, int height);
    TextureCache& textures() { return textures_; }
    MeshCache& meshes() { return meshes_; }
    WorldLook look;

private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        GLsizei offset = 0, count = 0;
        const engine::Material* material = nullptr;
        GLuint texture = 0;
        engine::Mat4 model{1};
        float distance = 0;      // from the camera to the centre of the object's bounding sphere
        float farthest = 0;      // ... and to its far side
        int projectorMask = 0;   // projectors whose box holds part of the object
        int pointMask = 0;       // point lights whose range reaches the object
        bool mirrored = false;
        PixelRect scissor;       // the part of the view this draw covers
        FloorCuts::Range cut;    // a floor with hidden ground left out: drawn from the frame's cut floors instead
    };
    struct ProjectorView {
        engine::Mat4 matrix{1};
        engine::Vec4 params{0};            // strength, direction
        GLuint texture = 0;
        int ignoreLayers = 0;
        WorldBox reach;                    // the world box around its own box
    };
    struct PointLightView {
        engine::Vec4 positionRange{0};     // position, 1 / range^2
        engine::Vec3 colour{0};
        WorldBox reach;                    // the box around its range
    };
    struct SurfaceUniforms {
        GLint model, normalMatrix, viewProjection, textureScale, color, emission, gloss, metallic, transparent,
            cameraPosition, cameraForward, sunDirection, sunColor, skyAmbient, groundAmbient, pointPositionRange, pointColor, fogColor,
            fogRange, givenRim, projectorMatrix[kMaxProjectors], projectorParams[kMaxProjectors];
    };
    // One variant of the surface shader, and what it was last given this frame.
    struct SurfaceProgram {
        GLuint id = 0;
        SurfaceUniforms u{};
        std::int64_t frameSet = -1;
        int pointMask = -1, projectorMask = -1;
    };
    // Frame-wide values every variant receives once per frame.
    struct FrameValues {
        engine::Mat4 viewProjection{1};
        engine::Vec3 cameraForward{0, 0, 1};
        engine::Vec3 fogColor{0};
        engine::Vec2 fogRange{0};        // start, 1 / (end - start); 0 for no fog
    };
    static constexpr int kVariants = 2 + (kMaxPointLights + 1) * (kMaxProjectors + 1) * 2 * 2;
    static int variantOf(bool unlit, int pointLights, int projectors, bool glossy, bool fog);
    static int bitCount(int mask);

    bool buildSurfaceVariants(std::string& error);
    bool buildSurfaceVariant(bool unlit, int points, int projectors, bool glossy, bool fog, std::string& error);
    void gather(engine::Engine& e);
    void collectItems(const engine::Camera& cam, const engine::Mat4& viewProjection);
    // Screen rectangles by effect bit: point lights first, then projectors.
    static_assert(kMaxPointLights + kMaxProjectors <= kMaxRegionEffects);
    using EffectRects = std::array<PixelRect, kMaxPointLights + kMaxProjectors>;
    EffectRects effectRectsOn(const WorldBox& objectBox, int pointMask, int projectorMask, const engine::Mat4& viewProjection) const;
    struct Split {
        int parts = 0;          // in regions_
        int reaching = 0;       // effect bits that reach the object at all
        bool worthIt = false;   // the parts spare enough pixels to pay for their draws
    };
    Split splitObject(const PixelRect& objectRect, const EffectRects& effectRects, int effects, int draws, long triangles);
    void addItems(const Item& whole, const Split& split);
    void cutFloors(const engine::Mat4& viewProjection);
    float screenRadius(engine::Vec3 centre, float radius) const;
    int pointLightsReaching(engine::Vec3 centre, float radius) const;
    int projectorsHolding(int layer, engine::Vec3 centre, float radius) const;
    void drawSky(const engine::Mat4& viewProjection);
    void drawOpaque();
    void drawTransparent();
    void setFrameValues(const engine::Camera& cam, const engine::Mat4& viewProjection);
    SurfaceProgram& useVariant(const Item& item);
    void setFrameUniforms(SurfaceProgram& p);
    void setPointLights(SurfaceProgram& p, int mask);
    void setProjectors(SurfaceProgram& p, int mask);
    void drawItem(const Item& item);
    void scissorTo(const PixelRect& r);

    SurfaceProgram variants_[kVariants];
    SkyDome sky_;
    SkyColours skyColours_;
    GLuint currentProgram_ = 0;
    GLuint boundProjectorTexture_[kMaxProjectors] = {};
    TextureCache textures_;
    MeshCache meshes_;
    engine::Vec3 sunDirection_{0, 1, 0}, sunColor_{1, 1, 1};
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<PointLightView> pointLights_;
    std::vector<ProjectorView> projectors_;
    std::vector<Item> opaque_, transparent_;
    // Floors seen this frame, to be cut once every box is known: the opaque
    // items [firstItem, endItem) that draw submesh `submesh` of `mesh`.
    struct FloorToCut {
        const GpuMesh* mesh = nullptr;
        std::size_t submesh = 0, firstItem = 0, endItem = 0;
        engine::Mat4 model{1};
    };
    std::vector<FloorToCut> floorsToCut_;
    FloorCuts cuts_;
    ScreenRegions regions_{};
    PixelRect view_;               // the whole view, in pixels
    PixelRect scissor_;            // the scissor GL has now
    GLuint albedoSampler_ = 0;     // the sampler on the surface texture's unit now
    engine::Camera* camera_ = nullptr;
    engine::Vec3 cameraPosition_{0};
    bool orthographic_ = false;
    float pixelsPerUnit_ = 0;      // screen pixels per world unit at one unit of depth (or anywhere, orthographic)
    FrameValues frame_;
    std::int64_t frameNumber_ = 0;
    std::int64_t framesSinceCleanup_ = 0;
};

}  // namespace platform::gl
