#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace tolvane::engine {

/// Plays the platform's haptic presets on the first device that can shake, if there is one.
class Rumble final : public Object {
public:
    explicit Rumble(Platform& platform);
    ~Rumble() override;

private:
    struct Device;

    std::unique_ptr<Device> device;
};

}  // namespace tolvane::engine
