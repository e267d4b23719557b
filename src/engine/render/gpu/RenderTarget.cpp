/*
 * Builds framebuffers to draw into, and copies or reads back their pictures. Most kinds draw into
 * a texture that can be sampled later; the multisampled one draws into renderbuffers, whose
 * samples CopyTo resolves. The constructor puts back the framebuffer it found bound, while Use,
 * CopyTo and Read leave their own bindings in place.
 */
#include "engine/render/gpu/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

#include <GLES3/gl3.h>

namespace tolvane::engine {

namespace {

constexpr int kSamples = 4;  ///< The most that every OpenGL ES 3 driver has.

// Attaches to whichever framebuffer is bound, so the caller binds its own first. The returned name
// has to be kept as long as the framebuffer is used, since its end deletes the storage. A sample
// count of 0 gives plain storage.
GlName AttachBuffer(GLenum attachment, GLenum format, PixelSize size, int samples) {
    GlName buffer(glGenRenderbuffers, glDeleteRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, *buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, *buffer);
    return buffer;
}

}  // namespace

RenderTarget::RenderTarget(PixelSize size, Kind kind)
    : size(size), kind(kind), framebuffer(glGenFramebuffers, glDeleteFramebuffers) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    const int samples = kind == Kind::multisampled ? kSamples : 0;
    if (kind == Kind::multisampled) {
        colorSamples = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    } else {
        const bool isDepth = kind == Kind::depth;
        // Making the texture also binds it to unit 0, and that binding is not put back.
        texture.emplace(size, isDepth ? GpuTexture::Format::depth : GpuTexture::Format::rgba);
        glFramebufferTexture2D(GL_FRAMEBUFFER, isDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_2D, texture->Name(), 0);
    }
    // A target without a depth buffer passes every depth test, so in a `color` target later
    // triangles simply cover earlier ones.
    if (kind == Kind::scene || kind == Kind::multisampled) {
        depthAndStencil = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, samples);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Put back ahead of the throw, so that a failure too leaves the caller's target in use.
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    if (!complete) {
        throw std::runtime_error("the graphics driver cannot draw into a picture of this size");
    }
}

void RenderTarget::Use() const {
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    glViewport(0, 0, size.width, size.height);
}

void RenderTarget::UseOrWindow(const RenderTarget* target, PixelSize size) {
    if (target) {
        target->Use();
    } else {
        Gpu::UseWindow(size);
    }
}

void RenderTarget::CopyTo(const RenderTarget* other, PixelSize otherSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, *framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other ? *other->framebuffer : 0);
    // GL ES resolves multiple samples only between equal rectangles, and copies depth only with
    // GL_NEAREST, so for those kinds otherSize has to equal size. A scissor that is on clips the
    // copy.
    glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, otherSize.width, otherSize.height,
                      kind == Kind::depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                      otherSize == size ? GL_NEAREST : GL_LINEAR);
}

Bitmap RenderTarget::Read() const {
    Bitmap bitmap(size);
    // GL does not read pixels from a multisampled framebuffer; such a picture has to be copied
    // into a plain target first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, *framebuffer);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
    const auto row = [&](std::ptrdiff_t y) {
        return bitmap.bytes.begin() + y * size.width * Bitmap::kPixelBytes;
    };
    // GL delivers the bottom row first, so the rows are swapped end for end. With a height of 5,
    // row 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < size.height / 2; ++y) {
        std::swap_ranges(row(y), row(y + 1), row(size.height - 1 - y));
    }
    return bitmap;
}

}  // namespace tolvane::engine
