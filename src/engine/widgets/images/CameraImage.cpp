/*
 * Paints a camera's view over the widget's area, tinted by the brush and its own colour, and
 * paints nothing while no camera is set or it is not running.
 */
#include "engine/widgets/images/CameraImage.h"

#include "engine/models/Camera.h"
#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<CameraImage> registered;
}

void CameraImage::Describe(Fields& fields) {
    fields.Optional("camera", camera);
    fields.Optional("color", color);
}

void CameraImage::Paint(const Brush& brush) const {
    if (Brush tinted = brush; camera && camera->IsRunning()) {
        tinted.tint = brush.tint * color;
        tinted.PaintView(widget->Area(), *camera);
    }
}

}  // namespace tolvane::engine
