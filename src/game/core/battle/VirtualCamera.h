#pragma once

#include "engine/camera/RigCamera.h"
#include "game/Game.h"

namespace tolvane {

/// Moves the battle camera back on a narrow screen, so that as much of the field's width is seen.
class VirtualCamera final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { FitToScreen(); }

    Task FitToScreen();

    Ref<RigCamera> vCam;
};

}  // namespace tolvane
