/*
 * Opens the first haptic device and plays a short pulse on it for each preset the platform raises.
 * Without a device that can rumble nothing is subscribed, and presets pass unnoticed.
 */
#include "engine/host/Rumble.h"

#include <SDL.h>

namespace tolvane::engine {
namespace {

struct Pulse {
    float strength;
    Uint32 milliseconds;
};

constexpr Pulse kLightImpact{0.35f, 50};
constexpr Pulse kSuccess{0.7f, 160};

}  // namespace

struct Rumble::Device {
    ~Device() {
        // The device has to be closed before the subsystem it belongs to is shut down.
        if (haptic) {
            SDL_HapticClose(haptic);
        }
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }

    // Declared before the device because members are initialised in this order, and opening one
    // needs the subsystem running.
    const bool started = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    SDL_Haptic* const haptic = started && SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
};

Rumble::Rumble(Platform& platform) : device(std::make_unique<Device>()) {
    if (device->haptic && SDL_HapticRumbleInit(device->haptic) == 0) {
        platform.e_haptic.Subscribe(this, [this](Haptic preset) {
            // Every preset other than Success plays as a light impact.
            const Pulse pulse = preset == Haptic::Success ? kSuccess : kLightImpact;
            SDL_HapticRumblePlay(device->haptic, pulse.strength, pulse.milliseconds);
        });
    }
}

Rumble::~Rumble() = default;

}  // namespace tolvane::engine
