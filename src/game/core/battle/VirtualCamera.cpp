/*
 * Shortly after the start, sets the camera's distance once from the screen's shape; later changes
 * of the screen are not followed.
 */
#include "game/core/battle/VirtualCamera.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {

const RegisterComponents<VirtualCamera> registered;

constexpr auto kFitDelay = 200ms;
constexpr float kWideAspect = 0.67f;
constexpr float kWideDistance = 42.0f;
constexpr float kNarrowDistance = 52.0f;

}  // namespace

void VirtualCamera::Describe(Fields& fields) {
    fields.Required("vCam", vCam);
}

Task VirtualCamera::FitToScreen() {
    co_await WaitRealTime(kFitDelay);
    if (vCam->composer) {
        // An aspect of 0.75 gives 42, one of 0.5 gives 52; exactly 0.67 still counts as narrow.
        vCam->composer->distance = Screen::Aspect() > kWideAspect ? kWideDistance : kNarrowDistance;
    } else {
        Log::Error("Error Get vCamFrame");
    }
}

}  // namespace tolvane
