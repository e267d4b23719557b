/*
 * Registers Camera as a component, reads and checks its settings, picks the one that fills the
 * screen, and packs settings and the entity's pose into a View.
 */
#include "engine/models/Camera.h"

#include "engine/scene/Screen.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Camera> registered;
}

void Camera::Describe(Fields& fields) {
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("orthographicSize", orthographicSize);
    fields.Optional("nearClip", nearClip);
    fields.Optional("farClip", farClip);
    fields.Check(nearClip > 0.0f && nearClip < farClip, "nearClip lies between 0 and farClip");
    fields.Optional("priority", priority);
    fields.Optional("layers", layers);
    fields.Optional("textureSize", textureSize);
    fields.Check(!textureSize || std::min(textureSize->x, textureSize->y) >= 1.0f, "a texture has pixels");
}

Ref<Camera> Camera::Shown() {
    Camera* shown = nullptr;
    for (Camera* camera : running) {
        // Cameras that draw into a texture are passed over. OnEnable adds at the end of running,
        // so >= gives a tie to the later one: of priorities 0, 5 and 5 the third wins. With no
        // candidate the result stays null.
        if (!camera->textureSize && (!shown || camera->priority >= shown->priority)) {
            shown = camera;
        }
    }
    return shown;
}

View Camera::GetView() const {
    return {transform->Position(),
            transform->Rotation(),
            textureSize.value_or(Screen::Size()),
            fieldOfView,
            orthographicSize,
            nearClip,
            farClip,
            slant};
}

LayerMask Camera::Layers() const {
    return layers ? *layers : ~LayerMask::Of("Preview");
}

}  // namespace tolvane::engine
