/*
 * Records buffers and their float layout in a vertex array, so that drawing needs just the array
 * bound; the caller uploads the data after create, while the bindings still stand.
 */
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

bool VertexBuffers::create(GLsizei stride, std::initializer_list<FloatAttribute> attributes, bool indexed) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    if (indexed) {
        glGenBuffers(1, &indices);
        // This binding is stored in the bound vertex array, so the array has to be bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    }
    GLuint location = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
        ++location;
    }
    return array && vertices && (indices || !indexed);
}

void VertexBuffers::destroy() {
    if (array) glDeleteVertexArrays(1, &array);
    if (vertices) glDeleteBuffers(1, &vertices);
    if (indices) glDeleteBuffers(1, &indices);
    array = vertices = indices = 0;
}

}  // namespace platform::gl
