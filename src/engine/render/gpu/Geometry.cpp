/*
 * Keeps indexed triangles in GL buffers and draws ranges of them. The constructor records the
 * vertex layout and the index buffer in a vertex array, so a draw has only to bind that one
 * object. An upload puts both index lists end to end in one buffer, and the counts it stores give
 * the header's short draw calls their ranges.
 */
#include "engine/render/gpu/Geometry.h"

#include <GLES3/gl3.h>

namespace tolvane::engine {

namespace {

GLenum GlTypeOf(VertexAttribute::Type type) {
    switch (type) {
        case VertexAttribute::Type::unitBytes: return GL_UNSIGNED_BYTE;
        case VertexAttribute::Type::signedBytes: return GL_BYTE;
        default: return GL_FLOAT;
    }
}

/// GL takes offsets into buffers as pointers.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

Geometry::Geometry(std::span<const VertexAttribute> layout, std::size_t vertexBytes)
    : vertexArray(glGenVertexArrays, glDeleteVertexArrays),
      vertexBuffer(glGenBuffers, glDeleteBuffers),
      indexBuffer(glGenBuffers, glDeleteBuffers) {
    glBindVertexArray(*vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    // The vertex array remembers this binding, so it has to be bound first; Draw and UploadBytes
    // get the index buffer back along with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *indexBuffer);
    GLuint location = 0;
    for (const auto& [count, type, offset] : layout) {
        glEnableVertexAttribArray(location);
        // Byte types are normalised here, floats are passed as they are. The call also ties the
        // attribute to the vertex buffer bound above.
        glVertexAttribPointer(location++, count, GlTypeOf(type), type != VertexAttribute::Type::floats,
                              static_cast<GLsizei>(vertexBytes), BufferOffset(offset));
    }
}

void Geometry::Draw(int firstIndex, int count) const {
    if (count == 0) {
        return;
    }
    glBindVertexArray(*vertexArray);
    // GL wants the start in bytes: a firstIndex of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, BufferOffset(firstIndex * sizeof(std::uint32_t)));
    ++Gpu::Stats().drawCalls;
    Gpu::Stats().triangles += count / 3;
}

void Geometry::UploadBytes(std::span<const std::byte> vertices, Indices indices, Indices others) {
    otherCount = static_cast<int>(others.size());
    indexCount = static_cast<int>(indices.size());
    if (indices.empty()) {
        return;
    }
    // The first upload that has indices is hinted as static. A second one shows that the contents
    // change, so from then on the hint is stream.
    const GLenum usage = std::exchange(uploadedBefore, true) ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(*vertexArray);
    // Unlike the index buffer, this binding is not part of the vertex array and has to be made
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), usage);
    const auto bytes = [](Indices list) { return std::ssize(std::as_bytes(list)); };
    // One allocation takes both lists. With 6 and 3 indices it is 36 bytes, and the second list
    // goes in at byte 24, where DrawOthers starts.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes(indices) + bytes(others), nullptr, usage);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes(indices), indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, bytes(indices), bytes(others), others.data());
}

}  // namespace tolvane::engine
