// What the 3D view draws in a frame, decided without GL: the camera it is
// seen through (engine::viewCamera), the sun, the point lights and the
// shadow projectors, and every submesh of an active mesh renderer that the
// camera sees, in the order it is drawn: opaque surfaces near to far, then
// see-through ones far to near. An object that a point light or the shadow
// reaches only in part is listed in scissored pieces (ScreenRegions), each
// with just the effects over it. Floors come without the ground that the
// solid boxes in view hide (FloorCuts). In the debug view, the editor markers
// (engine::Gizmos) follow as line vertices, drawn over the scene before the
// GUI. SceneRenderer sends the list to GL.
// Building a frame's list reuses the last one's room and allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Gizmos.h"
#include "engine/Objects.h"
#include "engine/Rendering.h"
#include "engine/SceneLighting.h"
#include "platform/gl/FloorCuts.h"
#include "platform/gl/MeshShape.h"
#include "platform/gl/SceneShaders.h"
#include "platform/gl/ScreenRegions.h"
#include "platform/gl/SkyColours.h"

namespace platform::gl {

// The look of the world where a scene sets none (engine::SceneLighting):
// ambient light, fog, the sun used when a scene has no directional light.
struct WorldLook {
    engine::Vec3 skyAmbient{0.46f, 0.50f, 0.58f};
    engine::Vec3 groundAmbient{0.30f, 0.28f, 0.24f};
    engine::Vec3 defaultSunDirection{0.35f, 0.85f, -0.40f};   // towards the sun
    engine::Vec3 defaultSunColor{1.0f, 0.96f, 0.88f};
    float fogStart = 45, fogEnd = 240;                         // world units ahead of the camera, along its view
};

// What the list needs of the GPU's copies of meshes and textures: the
// renderer uploads them when first asked for; a test makes them up.
class DrawResources {
public:
    // Null for an empty mesh.
    virtual const MeshShape* mesh(const std::shared_ptr<engine::Mesh>& mesh) = 0;
    // The texture's name to draw it by; none gives the plain white one.
    virtual std::uint32_t texture(const std::shared_ptr<engine::Texture>& texture) = 0;

protected:
    ~DrawResources() = default;
};

// One draw of a submesh.
struct DrawItem {
    std::uint32_t vertexArray = 0;
    int offset = 0, count = 0;               // in the mesh's indices
    const engine::Material* material = nullptr;
    std::uint32_t texture = 0;
    engine::Mat4 model{1};
    float distance = 0;                      // from the camera to the centre of the object's bounding sphere
    float farthest = 0;                      // ... and to its far side
    int projectorMask = 0;                   // projectors whose box holds part of this draw's pixels
    int pointMask = 0;                       // point lights whose range reaches them
    bool mirrored = false;
    PixelRect scissor;                       // the part of the view this draw covers
    FloorCuts::Range cut;                    // a floor with hidden ground left out: drawn from the frame's cut floors instead
    bool drawsNothing() const { return count == 0 && cut.count == 0; }   // a cut floor's part with nothing left in it
};

// One end of an editor marker's line.
struct MarkerVertex {
    engine::Vec3 position{0};
    engine::Color colour;
};

struct ProjectorView {
    engine::Mat4 matrix{1};
    engine::Vec4 params{0};                  // strength, direction
    std::uint32_t texture = 0;
    int ignoreLayers = 0;
    WorldBox reach;                          // the world box around its own box
};

struct PointLightView {
    engine::Vec4 positionRange{0};           // position, 1 / range^2
    engine::Vec3 colour{0};
    WorldBox reach;                          // the box around its range
};

class FrameList {
public:
    FrameList();
    // The frame of a width x height view of the scene; `look` is the world's
    // look where the scene has no lighting of its own.
    void build(const engine::Objects& objects, int width, int height, const WorldLook& look, DrawResources& resources);
    // The frame's editor markers, after build: none without a camera, and
    // none (at no cost) when there are none, as outside the debug view.
    void listMarkers(const engine::Gizmos& gizmos);

    // The camera, or null: then the view shows just the sky and lists nothing.
    const engine::Camera* camera() const { return camera_; }
    const engine::Mat4& viewProjection() const { return viewProjection_; }
    engine::Vec3 cameraPosition() const { return cameraPosition_; }
    engine::Vec3 cameraForward() const { return cameraForward_; }
    const PixelRect& view() const { return view_; }   // the whole view, in pixels
    // The frame's ambient and fog, and its sky: the scene's lighting, or else
    // the given look under a sky made from the camera's background.
    const WorldLook& look() const { return look_; }
    const SkyColours& sky() const { return sky_; }
    engine::Vec3 sunDirection() const { return sunDirection_; }   // towards the sun
    engine::Vec3 sunColor() const { return sunColor_; }
    const std::vector<PointLightView>& pointLights() const { return pointLights_; }
    const std::vector<ProjectorView>& projectors() const { return projectors_; }
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    // The vertices that the items' cut ranges index.
    const std::vector<FloorVertex>& cutFloorVertices() const { return cuts_.vertices(); }
    // The markers' lines, two vertices each.
    const std::vector<MarkerVertex>& markerVertices() const { return markerVertices_; }

private:
    void setCamera(int width, int height);
    void gather(const engine::Objects& objects, const WorldLook& look, DrawResources& resources);
    void takeLighting(const engine::SceneLighting* lighting, const WorldLook& look);
    void collectItems(DrawResources& resources);
    void addRenderer(const engine::MeshRenderer& r, DrawResources& resources);
    // Screen rectangles by effect bit: point lights first, then projectors.
    static_assert(kMaxPointLights + kMaxProjectors <= kMaxRegionEffects);
    using EffectRects = std::array<PixelRect, kMaxPointLights + kMaxProjectors>;
    EffectRects effectRectsOn(const WorldBox& objectBox, int pointMask, int projectorMask) const;
    struct Split {
        int parts = 0;          // in regions_
        int reaching = 0;       // effect bits that reach the object at all
        bool worthIt = false;   // the parts spare enough pixels to pay for their draws
    };
    Split splitObject(const PixelRect& objectRect, const EffectRects& effectRects, int effects, int draws, long triangles);
    void addItems(const DrawItem& whole, const Split& split);
    void cutFloors();
    float screenRadius(engine::Vec3 centre, float radius) const;
    int pointLightsReaching(engine::Vec3 centre, float radius) const;
    int projectorsHolding(int layer, engine::Vec3 centre, float radius) const;

    const engine::Camera* camera_ = nullptr;
    engine::Mat4 viewProjection_{1};
    engine::Vec3 cameraPosition_{0}, cameraForward_{0, 0, 1};
    bool orthographic_ = false;
    float pixelsPerUnit_ = 0;      // screen pixels per world unit at one unit of depth (or anywhere, orthographic)
    PixelRect view_;
    engine::Vec3 sunDirection_{0, 1, 0}, sunColor_{1, 1, 1};
    WorldLook look_;
    SkyColours sky_;
    std::vector<const engine::MeshRenderer*> renderers_;
    std::vector<PointLightView> pointLights_;
    std::vector<ProjectorView> projectors_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<MarkerVertex> markerVertices_;
    // Floors seen this frame, to be cut once every box is known: the opaque
    // items [firstItem, endItem) that draw submesh `submesh` of `mesh`.
    struct FloorToCut {
        const MeshShape* mesh = nullptr;
        std::size_t submesh = 0, firstItem = 0, endItem = 0;
        engine::Mat4 model{1};
    };
    std::vector<FloorToCut> floorsToCut_;
    FloorCuts cuts_;
    ScreenRegions regions_{};
};

}  // namespace platform::gl
