// A linked GLSL program. Shaders are written once, in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; only the first lines differ per target.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace platform::gl {

// Compiles and links; returns 0 and fills `error` when the driver refuses.
GLuint buildProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

// The header put before every shader body.
const char* shaderHeader();

}  // namespace platform::gl
