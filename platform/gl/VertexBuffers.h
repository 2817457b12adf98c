// A vertex array over a vertex buffer of its own (and an index buffer, if
// asked for), reading interleaved float vertices: attribute i of the list
// at location i, as the shaders declare them.
#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace platform::gl {

struct FloatAttribute {
    GLint floats = 0;                        // 1 to 4
    std::size_t offset = 0;                  // bytes into the vertex
};

struct VertexBuffers {
    GLuint array = 0, vertices = 0, indices = 0;
    // Makes them, vertices `stride` bytes apart, and leaves all bound for
    // the first upload.
    void create(GLsizei stride, std::initializer_list<FloatAttribute> attributes, bool indexed);
    void destroy();
};

}  // namespace platform::gl
