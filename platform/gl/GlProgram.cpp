/*
 * Turns two shader bodies into a linked program: each is compiled behind the platform's header,
 * then both are linked and the shader objects given up. A failure returns 0 with the driver's
 * message, after deleting what was made so far.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace platform::gl {

// The version line must come first in the source, so the bodies carry none. GLSL ES has no default
// float precision in fragment shaders, which the ES header supplies.
const char* shaderHeader() {
#ifdef POCKETPUTT_GLES
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {
// The driver's message about a shader or program that failed.
template <class GetParameter, class GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zeroed char, so an empty log still gives a terminated string.
    std::vector<char> log(std::size_t(length > 1 ? length : 1));
    getLog(object, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const char* body, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* parts[] = {shaderHeader(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    return 0;
}
}  // namespace

GLuint buildProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes with its program, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    error = "link: " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(p);
    return 0;
}

}  // namespace platform::gl
