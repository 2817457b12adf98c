// The frame's floors with their hidden ground cut out (HiddenGround): the
// solid boxes in view are gathered first; then each floor that their shadows
// from the eye fall on has its submesh written out again into one vertex
// buffer, drawn without indices, and the rest draw from their own meshes.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "engine/Math.h"
#include "platform/gl/GlMeshes.h"
#include "platform/gl/HiddenGround.h"
#include "platform/gl/ScreenRegions.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

class FloorCuts {
public:
    bool create();
    void destroy();
    // A frame seen from a point; `enabled` false (an orthographic view) cuts nothing.
    void begin(bool enabled, engine::Vec3 eye, engine::Vec3 forward, float nearClip);
    // A closed box drawn opaque this frame.
    void addOccluder(const GpuMesh& mesh, const engine::Mat4& model);
    // The submesh of this floor, placed by `model`, written out without what
    // the boxes hide: its vertices in the frame's buffer, none when no box
    // hides any of it.
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    Range cut(const GpuMesh::Floor& floor, const engine::Mat4& model);
    // Where each triangle of a cut floor can show on a width x height view,
    // seen through `modelViewProjection`; then the triangles of it that can
    // show inside `rect`, written again, so that a scissored part of the
    // floor sets up only its own triangles.
    void project(Range whole, const engine::Mat4& modelViewProjection, int width, int height);
    Range within(Range whole, const PixelRect& rect);
    // Sends the frame's vertices to the driver, before any is drawn.
    void upload();
    GLuint vao() const { return buffer_.array; }

    // The margin the boxes shrink by, and how far cut pieces reach over their
    // neighbours, in world units.
    static constexpr float kMargin = 0.005f, kOverlap = 0.001f;

private:
    bool cutBackToNearPlane(engine::Vec3& min, engine::Vec3& max, const engine::Mat4& model) const;
    bool shadowsOn(float planeY, const engine::Mat4& toLocal, const GpuMesh::Floor& floor);
    FloorVertex withRim(FloorVertex v, const engine::Mat4& model, const glm::mat3& normalMatrix) const;

    VertexBuffers buffer_;
    bool enabled_ = false;
    engine::Vec3 eye_{0}, eyeLocal_{0}, forward_{0, 0, 1};
    float nearClip_ = 0;
    std::vector<std::array<engine::Vec3, 8>> occluders_;   // shrunk corners, in the world
    std::vector<Shadow> shadows_;
    std::vector<FloorVertex> vertices_;
    std::vector<PixelRect> triangleRects_;   // of the range last projected
};

}  // namespace platform::gl
