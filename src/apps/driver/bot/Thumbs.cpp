/*
 * Plays a battle by pushing raw touches, with a touch number for each thumb so that the two never
 * mix. Steer keeps its touch down from one call to the next and remembers that in `steering`;
 * Throw presses, drags and lets go within a single call. Both read world x as right on the screen
 * and world z as up.
 */
#include "apps/driver/bot/Thumbs.h"

#include "engine/effects/DecalProjector.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/PlayerAttack.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/widgets/GranadeUI.h"

namespace tolvane {
namespace {

constexpr int kGrenadeThumb = 0;
constexpr int kJoystickThumb = 1;

// In screen widths.
constexpr Vec2 kJoystickPlace{0.3f, 0.55f};
constexpr float kFullTilt = 0.2f;
constexpr float kDragStart = 0.03f;
constexpr float kArmingSwipe = 0.4f;

constexpr Seconds kShortestAim = 300ms;
constexpr Seconds kLongestAim = 1200ms;
constexpr float kGoodAim = 0.6f;
constexpr float kAimSpeed = 0.12f;     ///< Launch speed that one frame's drag adds for each unit it is off.
constexpr float kFastestDrag = 45.0f;  ///< Pixels a frame.

Vec2 ButtonOf(int slot) {
    const Widget& button = *GUI::inst->granadesUI[slot]->entity->Get<Widget>();
    return button.OnScreen(button.Area()).Center();
}

Vec2 OnScreen(Vec3 direction) {
    return {direction.x, direction.z};
}

}  // namespace

void Thumbs::Steer(Vec3 direction) {
    const Vec2 place = kJoystickPlace * Screen::Width();
    // The game lets go of the thumb when he is knocked down, and never takes one that came down on a window.
    const bool lost = steering && GUI::inst->joystic->Direction() == Vec2{};
    // A lost thumb is only lifted here; if he still has somewhere to go, the next call puts it
    // down afresh.
    if (steering && (direction == kZero || lost)) {
        Input::PushTouchUp(kJoystickThumb, place);
        steering = false;
    } else if (direction != kZero) {
        if (!std::exchange(steering, true)) {
            Input::PushTouchDown(kJoystickThumb, place);
            // The press gets a frame of its own before the first move.
            playtest.Step();
        }
        Input::PushTouchMove(kJoystickThumb, place + OnScreen(direction) * (kFullTilt * Screen::Width()));
    }
}

void Thumbs::Select(int slot) {
    playtest.Tap(ButtonOf(slot), kGrenadeThumb);
}

void Thumbs::Throw(int slot, const std::function<Vec3()>& spot) {
    Vec2 thumb = ButtonOf(slot);
    const auto move = [&](Vec2 pixels) {
        thumb += pixels;
        Input::PushTouchMove(kGrenadeThumb, thumb);
    };
    Input::PushTouchDown(kGrenadeThumb, thumb);
    playtest.Step();
    for (const float rise : {kDragStart, kArmingSwipe}) {
        move({0.0f, rise * Screen::Width()});
        playtest.Step();
    }

    const double earliest = Clock::RealNow() + kShortestAim.count();
    const auto adjust = [&] {
        const Vec2 miss = OnScreen(spot() - GameLogic::init->playerAttack->projector->transform->Position());
        // At 60 frames a second a miss of 2 units moves the thumb 2 * 0.12 * 60 = 14.4 pixels, and
        // one of 10 units is held to 45 instead of 72.
        const float pixels = std::min(miss.Length() * kAimSpeed / Clock::RealDelta(), kFastestDrag);
        move(miss.Normalized() * pixels);
        return miss.Length() < kGoodAim && Clock::RealNow() >= earliest;
    };
    // `spot` is asked again on each try, so a moving target is followed. When the time runs out he
    // throws anyway.
    static_cast<void>(playtest.TryWaitUntil(adjust, kLongestAim));
    Input::PushTouchUp(kGrenadeThumb, thumb);
    playtest.Step();
}

}  // namespace tolvane
