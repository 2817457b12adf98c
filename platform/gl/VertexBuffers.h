// A vertex array over a vertex buffer of its own (and an index buffer, if
// asked for), reading interleaved float vertices: attribute i of the list
// at location i, as the shaders declare them.
#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace platform::gl {

// The frame list keeps GL names as plain numbers.
static_assert(std::is_same_v<GLuint, std::uint32_t>);

struct FloatAttribute {
    GLint floats = 0;                        // 1 to 4
    std::size_t offset = 0;                  // bytes into the vertex
};

struct VertexBuffers {
    GLuint array = 0, vertices = 0, indices = 0;
    // Makes them, vertices `stride` bytes apart, and leaves all bound for
    // the first upload; false if the driver gave none.
    bool create(GLsizei stride, std::initializer_list<FloatAttribute> attributes, bool indexed);
    void destroy();
};

}  // namespace platform::gl
