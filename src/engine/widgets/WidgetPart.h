#pragma once

#include "engine/widgets/Widget.h"

namespace tolvane::engine {

class Brush;

/// A component that gives a widget its look, layout or behaviour. On an entity with no Widget it adds one
/// that fills the parent. The hooks are called only while it is enabled.
class WidgetPart : public Component {
public:
    Ref<Widget> widget;  ///< Of its own entity.

    /// Sizes its widget or places its children, after the children have arranged themselves.
    virtual void Arrange() {}
    /// Changes how its widget and all under it are painted.
    virtual void Prepare(Brush& /*brush*/) const {}
    virtual void Paint(const Brush& /*brush*/) const {}
    /// Of its widget and all under it.
    virtual float Opacity() const { return 1.0f; }
    /// Whether children are neither seen nor touched outside its widget.
    virtual bool ClipsChildren() const { return false; }
    /// Whether a touch on its widget ends there.
    virtual bool BlocksTouches() const { return false; }
    /// Whether touches pass through its widget and all under it.
    virtual bool IsUntouchable() const { return false; }

protected:
    /// An override calls this first.
    void OnLoad() override;
};

/// Visits the parts of a widget that are enabled.
template <class Visit>
void ForEachPart(const Widget& widget, Visit&& visit) {
    for (const Ref<WidgetPart>& part : widget.Parts()) {
        if (part && part->IsEnabled()) {
            visit(*part);
        }
    }
}

inline bool AnyPart(const Widget& widget, bool (WidgetPart::*holds)() const) {
    bool any = false;
    ForEachPart(widget, [&](const WidgetPart& part) { any = any || (part.*holds)(); });
    return any;
}

/// A part with a colour of its own, which multiplies its style's.
class Graphic : public WidgetPart {
public:
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    Color color;
};

template <class T>
class GraphicTweens : public TweensOf<T> {
public:
    using TweensOf<T>::TweensOf;

    Tween Fade(float to, Seconds duration) const {
        return this->Property(&T::Alpha, &T::SetAlpha, to, duration);
    }

    Tween Tint(Color to, Seconds duration) const {
        return this->Property(
            &T::color, [](T& graphic, Color color) { graphic.color = color; }, to, duration);
    }
};

}  // namespace tolvane::engine
