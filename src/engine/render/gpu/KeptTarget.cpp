/*
 * Reads the state from GL on construction and writes it back on destruction, so nested ones have
 * to end in reverse order.
 */
#include "engine/render/gpu/KeptTarget.h"

#include <GLES3/gl3.h>

namespace tolvane::engine {

KeptTarget::KeptTarget() : scissored(glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
}

KeptTarget::~KeptTarget() {
    // This sets the read binding as well as the draw binding.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glUseProgram(program);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    (scissored ? glEnable : glDisable)(GL_SCISSOR_TEST);
}

}  // namespace tolvane::engine
