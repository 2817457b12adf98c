// The 3D view: every active mesh renderer seen by the chosen camera, lit by
// the sun and point lights, with the ball's projected shadow, over a sky
// gradient. Opaque surfaces first (near to far), then see-through ones
// (far to near). A frame reuses its lists and allocates nothing.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "platform/sdl/GlMeshes.h"
#include "platform/sdl/GlTextures.h"
#include "platform/sdl/SceneShaders.h"

namespace platform::gl {

// The look of the world that no scene sets: ambient light, fog, the sun
// used when a scene has no directional light.
struct WorldLook {
    engine::Vec3 skyAmbient{0.46f, 0.50f, 0.58f};
    engine::Vec3 groundAmbient{0.30f, 0.28f, 0.24f};
    engine::Vec3 defaultSunDirection{0.35f, 0.85f, -0.40f};   // towards the sun
    engine::Vec3 defaultSunColor{1.0f, 0.96f, 0.88f};
    float fogStart = 45, fogEnd = 240;                         // world units from the camera
};

// The camera the frame is seen through: the aim camera tagged "ballCam",
// else the one tagged "MainCamera", else the first active one; none gives
// just the sky.
engine::Camera* chooseViewCamera(engine::Objects& objects);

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
        float distance = 0;
        int projectorMask = 0;
        bool mirrored = false;
    };
    struct ProjectorView {
        engine::Mat4 matrix{1};
        engine::Vec4 params{0};            // strength, direction
        GLuint texture = 0;
        int ignoreLayers = 0;
    };
    void gather(engine::Engine& e);
    void collectItems(const engine::Camera& cam, const engine::Mat4& viewProjection);
    void drawSky(const engine::Camera* cam, const engine::Mat4& viewProjection);
    void setFrameUniforms(const engine::Camera& cam, const engine::Mat4& viewProjection);
    void drawItem(const Item& item);
    void bindProjectors(int mask);
    GLint loc(const char* name) const { return glGetUniformLocation(surface_, name); }

    GLuint surface_ = 0, sky_ = 0, emptyVao_ = 0;
    TextureCache textures_;
    MeshCache meshes_;
    engine::Vec3 sunDirection_{0, 1, 0}, sunColor_{1, 1, 1};
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<engine::Light*> pointLights_;
    std::vector<ProjectorView> projectors_;
    std::vector<Item> opaque_, transparent_;
    engine::Camera* camera_ = nullptr;
    engine::Vec3 cameraPosition_{0};
    int boundProjectors_ = -1;
    std::int64_t framesSinceCleanup_ = 0;

    struct SurfaceUniforms {
        GLint model, normalMatrix, viewProjection, textureScale, albedo, color, emission, gloss, metallic, unlit,
            transparent, cameraPosition, sunDirection, sunColor, skyAmbient, groundAmbient, pointCount,
            pointPositionRange, pointColor, fogColor, fogRange, projectorCount, projectorMatrix[kMaxProjectors],
            projectorParams[kMaxProjectors], projectorTexture[kMaxProjectors];
    } u_{};
    struct SkyUniforms {
        GLint inverseViewProjection, zenith, horizon, ground, sunDirection, sunGlow;
    } sky_u_{};
};

}  // namespace platform::gl
