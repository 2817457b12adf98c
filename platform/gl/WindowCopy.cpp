#include "platform/gl/WindowCopy.h"

#include "platform/gl/GlProgram.h"

namespace platform::gl {

namespace {

// One triangle twice the window's size covers it: no diagonal seam, and the
// corners come from the vertex number, so no buffer is needed.
constexpr const char* kVertex = R"(
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texelFetch(uView, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace

bool WindowCopy::create(std::string& error) {
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uView"), 0);
    glUseProgram(0);
    // Core profiles draw only with a vertex array bound, even one with no attributes.
    glGenVertexArrays(1, &array_);
    return true;
}

void WindowCopy::destroy() {
    if (program_) glDeleteProgram(program_);
    if (array_) glDeleteVertexArrays(1, &array_);
    program_ = array_ = 0;
}

void WindowCopy::draw(GLuint texture, int width, int height) const {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, 0);
    glBindVertexArray(array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace platform::gl
