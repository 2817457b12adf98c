/*
 * Draws coloured line segments twice from one vertex buffer: first the parts behind the scene's
 * depth, faintly, then the rest at full strength. create() makes only the buffer and its vertex
 * array, and must come before draw(). The shader program waits for the first draw() that has
 * vertices. The bound framebuffer must still hold the scene's depth.
 */
#include "platform/gl/MarkerLines.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

namespace {
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Colour is straight alpha, so the strength scales alpha alone: 0.8 becomes 0.28 at a strength of
// 0.35.
constexpr const char* kFragment = R"(
in vec4 vColour;
out vec4 fragColor;
uniform float uStrength;
void main() {
    fragColor = vec4(vColour.rgb, vColour.a * uStrength);
}
)";
}  // namespace

bool MarkerLines::create(std::string& error) {
    static_assert(sizeof(MarkerVertex) == 7 * sizeof(float), "position and colour, packed");
    const bool made = lines_.create(sizeof(MarkerVertex), {{3, offsetof(MarkerVertex, position)}, {4, offsetof(MarkerVertex, colour)}}, false);
    glBindVertexArray(0);
    if (!made) error = "could not make the buffer for the editor markers";
    return made;
}

void MarkerLines::destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Lets a later draw() try the build again.
    failed_ = false;
    lines_.destroy();
}

// Only the debug view draws markers: the program is built on its first frame.
bool MarkerLines::buildProgramOnce() {
    // Without failed_, a broken shader would be compiled and logged again every frame.
    if (program_ || failed_) return program_ != 0;
    std::string error;
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_) {
        failed_ = true;
        engine::log::error("the editor markers' shader does not compile; they are not drawn: " + error);
        return false;
    }
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    strength_ = glGetUniformLocation(program_, "uStrength");
    return true;
}

void MarkerLines::draw(const std::vector<MarkerVertex>& vertices, const engine::Mat4& viewProjection) {
    if (vertices.empty() || !buildProgramOnce()) return;
    // The vertex array refers to this buffer by name, so new storage needs no new attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, lines_.vertices);
    // Fresh storage each frame: the driver need not wait for the last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MarkerVertex)), vertices.data(), GL_STREAM_DRAW);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(lines_.array);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // The lines leave the scene's depth as it is, so each pass tests against the scene alone.
    glDepthMask(GL_FALSE);
    const auto count = GLsizei(vertices.size());
    // GL_GREATER and GL_LEQUAL are complements, so each fragment passes in exactly one pass; equal
    // depth counts as visible.
    glDepthFunc(GL_GREATER);
    glUniform1f(strength_, kHiddenStrength);
    glDrawArrays(GL_LINES, 0, count);
    glDepthFunc(GL_LEQUAL);
    glUniform1f(strength_, 1.0f);
    glDrawArrays(GL_LINES, 0, count);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Depth clears obey this mask too: left off, the next one would do nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace platform::gl
