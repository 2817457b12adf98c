// The frame's floors with their hidden ground cut out (HiddenGround): the
// solid boxes in view are gathered first; then each floor that their shadows
// from the eye fall on has its submesh written out again into the frame's
// vertices, which the renderer uploads into one buffer and draws without
// indices; the rest draw from their own meshes.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "platform/gl/HiddenGround.h"
#include "platform/gl/MeshShape.h"
#include "platform/gl/ScreenRegions.h"

namespace platform::gl {

class FloorCuts {
public:
    FloorCuts();
    // A frame seen from a point; `enabled` false (an orthographic view) cuts nothing.
    void begin(bool enabled, engine::Vec3 eye, engine::Vec3 forward, float nearClip);
    // A closed box drawn opaque this frame.
    void addOccluder(const MeshShape& mesh, const engine::Mat4& model);
    // The submesh of this floor, placed by `model`, written out without what
    // the boxes hide: its vertices among the frame's, none when no box
    // hides any of it.
    struct Range {
        int first = 0, count = 0;            // in the frame's vertices
    };
    Range cut(const MeshShape::Floor& floor, const engine::Mat4& model);
    // Where each triangle of a cut floor can show on a width x height view,
    // seen through `modelViewProjection`; then the triangles of it that can
    // show inside `rect`, written again, so that a scissored part of the
    // floor sets up only its own triangles.
    void project(Range whole, const engine::Mat4& modelViewProjection, int width, int height);
    Range within(Range whole, const PixelRect& rect);
    // The frame's vertices of cut floors, as triangles.
    const std::vector<FloorVertex>& vertices() const { return vertices_; }

    // The margin the boxes shrink by, and how far cut pieces reach over their
    // neighbours, in world units.
    static constexpr float kMargin = 0.005f, kOverlap = 0.001f;

private:
    bool cutBackToNearPlane(engine::Vec3& min, engine::Vec3& max, const engine::Mat4& model) const;
    bool shadowsOn(float planeY, const engine::Mat4& toLocal, const MeshShape::Floor& floor);
    FloorVertex withRim(FloorVertex v, const engine::Mat4& model, const glm::mat3& normalMatrix) const;

    bool enabled_ = false;
    engine::Vec3 eye_{0}, eyeLocal_{0}, forward_{0, 0, 1};
    float nearClip_ = 0;
    std::vector<std::array<engine::Vec3, 8>> occluders_;   // shrunk corners, in the world
    std::vector<Shadow> shadows_;
    std::vector<FloorVertex> vertices_;
    std::vector<PixelRect> triangleRects_;   // of the range last projected
};

}  // namespace platform::gl
