/*
 * Sets the GL state that all drawing on the context shares. Each setter writes its state outright,
 * whatever it was before, and the two Begin functions combine setters into presets. BeginOverlay
 * leaves the scissor as it finds it, while BeginOpaque turns it off.
 */
#include "engine/render/gpu/Gpu.h"

#include <stdexcept>

#include <GLES3/gl3.h>

namespace tolvane::engine {

namespace {

void Switch(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

}  // namespace

void Gpu::RequireVersion() {
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        throw std::runtime_error("the graphics driver does not offer OpenGL ES 3.0");
    }
}

// One set of counts for the whole program, handed out by reference so that callers can add to it
// or reset it.
DrawStats& Gpu::Stats() {
    static DrawStats stats;
    return stats;
}

void Gpu::SetBlending(bool enabled) {
    Switch(GL_BLEND, enabled);
    // The new colour is added whole and the old one scaled by 1 - alpha: an alpha of 0.25 keeps
    // 0.75 of what was there.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Gpu::SetDepth(bool test, bool write) {
    Switch(GL_DEPTH_TEST, test);
    glDepthFunc(GL_LEQUAL);
    // With the test off GL writes no depth, whatever this mask says.
    glDepthMask(write);
}

void Gpu::SetCulling(bool enabled) {
    Switch(GL_CULL_FACE, enabled);
    glFrontFace(GL_CW);
}

void Gpu::BeginOpaque() {
    SetDepth(true, true);
    SetCulling(true);
    SetBlending(false);
    ClearScissor();
}

void Gpu::BeginOverlay() {
    SetDepth(false, false);
    SetCulling(false);
    SetBlending(true);
}

void Gpu::SetScissor(int x, int y, PixelSize size) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, size.width, size.height);
}

void Gpu::ClearScissor() {
    glDisable(GL_SCISSOR_TEST);
}

void Gpu::Clear(Color color) {
    // The mask holds for clearing too, so after BeginOverlay the old depth would otherwise
    // survive. It stays on afterwards.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Gpu::UseWindow(PixelSize size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
}

void Gpu::Flush() {
    glFlush();
}

void Gpu::Finish() {
    glFinish();
}

}  // namespace tolvane::engine
