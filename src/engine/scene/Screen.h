#pragma once

#include "engine/base/Rect.h"

namespace tolvane::engine {

/// The surface the game is shown on, in pixels from the bottom left. It has a size even when nothing is
/// drawn.
class Screen {
public:
    static constexpr Vec2 kDefaultSize{720.0f, 1280.0f};

    static Vec2 Size() { return size; }
    static float Width() { return size.x; }
    static float Height() { return size.y; }
    /// Width over height.
    static float Aspect() { return size.x / size.y; }
    /// Pixels to the inch. A window counts as being as wide as a phone.
    static float Dpi() { return size.x / kPhoneWidthInches; }
    /// The part that no notch or system bar covers.
    static Rect SafeArea() { return safeArea; }

    // For the host.
    static void SetSize(Vec2 pixels) {
        size = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
        safeArea = {{}, size};
    }

    static void SetSafeArea(Rect area) { safeArea = area; }

private:
    static constexpr float kPhoneWidthInches = 2.25f;

    static inline Vec2 size = kDefaultSize;
    static inline Rect safeArea{{}, kDefaultSize};
};

}  // namespace tolvane::engine
