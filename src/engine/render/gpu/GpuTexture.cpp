/*
 * Makes a texture of fixed size with a single level, and fills it whole or by rectangles. The
 * constructor, Upload and SetRepeating bind it through Bind, so they leave it bound to unit 0 with
 * that unit active.
 */
#include "engine/render/gpu/GpuTexture.h"

#include <GLES3/gl3.h>

namespace tolvane::engine {

namespace {

GLenum StorageOf(GpuTexture::Format format) {
    switch (format) {
        case GpuTexture::Format::red: return GL_R8;
        case GpuTexture::Format::depth: return GL_DEPTH_COMPONENT16;
        default: return GL_RGBA8;
    }
}

void SetWrap(GLint mode) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace

GpuTexture::GpuTexture(PixelSize size, Format format, const void* pixels)
    : name(glGenTextures, glDeleteTextures), size(size), format(format) {
    Bind();
    // This storage is immutable: later calls can change the pixels but not the size or format.
    glTexStorage2D(GL_TEXTURE_2D, 1, StorageOf(format), size.width, size.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    SetWrap(GL_CLAMP_TO_EDGE);
    if (format == Format::depth) {
        // Makes a sampler2DShadow lookup return the result of a depth comparison instead of the
        // depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
    if (pixels) {
        Upload(0, 0, size, pixels);
    }
}

void GpuTexture::Upload(int x, int y, PixelSize area, const void* pixels) {
    Bind();
    // GL otherwise expects rows to start at multiples of 4 bytes, and would step 8 bytes for each
    // row of a red picture 5 pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, area.width, area.height, format == Format::red ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

void GpuTexture::SetRepeating() {
    Bind();
    SetWrap(GL_REPEAT);
}

void GpuTexture::Bind(int unit) const {
    // Binding acts on the active unit, so the unit is chosen first.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, *name);
}

}  // namespace tolvane::engine
