// The editor markers of the debug view: the frame list's marker lines drawn
// over the finished 3D view, before the GUI. Depth-tested against the scene:
// what stands in front of the scene is drawn in full, and what the scene
// hides (a fall limit under the ground, a cup's volume under the green)
// faintly, so it is still found.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/gl/FrameList.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

class MarkerLines {
public:
    bool create(std::string& error);
    void destroy();
    // Leaves blending off, depth writes on and the depth test as it found it off.
    void draw(const std::vector<MarkerVertex>& vertices, const engine::Mat4& viewProjection);

    static constexpr float kHiddenStrength = 0.35f;   // opacity of the hidden parts

private:
    bool buildProgramOnce();

    GLuint program_ = 0;
    bool failed_ = false;   // did not compile: told once
    GLint viewProjection_ = -1, strength_ = -1;
    VertexBuffers lines_;
};

}  // namespace platform::gl
