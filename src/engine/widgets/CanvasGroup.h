#pragma once

#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

class CanvasGroupTweens;

/// Fades a widget and all under it as one, and can let touches pass through them.
class CanvasGroup final : public WidgetPart {
public:
    using Tweens = CanvasGroupTweens;

    void Describe(Fields& fields) override;
    float Opacity() const override { return alpha; }
    bool IsUntouchable() const override { return !takesTouches; }

    float alpha = 1.0f;
    bool takesTouches = true;
};

class CanvasGroupTweens : public TweensOf<CanvasGroup> {
public:
    using TweensOf::TweensOf;

    Tween Fade(float to, Seconds duration) const;
};

/// Keeps the children within its widget, for the eye and for touches.
class Mask final : public WidgetPart {
public:
    bool ClipsChildren() const override { return true; }
};

}  // namespace tolvane::engine
