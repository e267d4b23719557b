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

/// Makes room for `needed` bytes in the bound buffer. A first upload is taken to stay, and gets exactly its
/// size; one that comes again is taken to change every frame, and gets room to grow.
void Fill(GLenum target, std::ptrdiff_t& room, std::ptrdiff_t needed, bool again) {
    if (needed <= room && again) {
        return;
    }
    room = again ? std::max(needed, room + room / 2) : needed;
    glBufferData(target, room, nullptr, again ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

}  // namespace

Geometry::Geometry(std::span<const VertexAttribute> layout, std::size_t vertexBytes)
    : vertexArray(glGenVertexArrays, glDeleteVertexArrays),
      vertexBuffer(glGenBuffers, glDeleteBuffers),
      indexBuffer(glGenBuffers, glDeleteBuffers) {
    glBindVertexArray(*vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *indexBuffer);
    GLuint location = 0;
    for (const auto& [count, type, offset] : layout) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, count, GlTypeOf(type), type != VertexAttribute::Type::floats,
                              static_cast<GLsizei>(vertexBytes), BufferOffset(offset));
    }
}

void Geometry::Draw(int firstIndex, int count) const {
    if (count == 0) {
        return;
    }
    glBindVertexArray(*vertexArray);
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
    const bool again = std::exchange(uploadedBefore, true);
    const auto bytes = [](Indices list) { return std::ssize(std::as_bytes(list)); };
    glBindVertexArray(*vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    Fill(GL_ARRAY_BUFFER, vertexRoom, std::ssize(vertices), again);
    glBufferSubData(GL_ARRAY_BUFFER, 0, std::ssize(vertices), vertices.data());
    Fill(GL_ELEMENT_ARRAY_BUFFER, indexRoom, bytes(indices) + bytes(others), again);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes(indices), indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, bytes(indices), bytes(others), others.data());
}

}  // namespace tolvane::engine
