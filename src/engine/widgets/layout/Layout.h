#pragma once

#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

/// Gives each shown child a cell, within which the child's own anchors, position and size hold. Disabling it
/// leaves the children where they are, hanging from the whole widget again.
class Layout : public WidgetPart {
public:
    void Describe(Fields& fields) override;
    void Arrange() final;

    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value);

protected:
    explicit Layout(Anchors align) : align(align) {}

    /// The room that the children need, without the padding.
    virtual Vec2 Measure() const = 0;
    virtual void PlaceChildren(const Rect& room) const = 0;

    Rect Room() const { return padding.Inside(widget->Area()); }
    /// Where a block of this size lies in `room`.
    Rect Aligned(Vec2 size, const Rect& room) const;

    List<Widget*> children;  ///< Valid during Arrange.

private:
    void OnEnable() override { widget->MarkLayoutStale(); }
    void OnDisable() override;

    Margins padding;
    Vec2 spacing;
    Anchors align;
    Fit fit = Fit::None;
};

class LayoutItemTweens;

/// What a child asks of its parent's layout.
class LayoutItem final : public WidgetPart {
public:
    using Tweens = LayoutItemTweens;

    void Describe(Fields& fields) override;

    /// What its cell in a row or column gets on top of its own size, or of its share of the spare room.
    Vec2 PreferredSize() const { return preferredSize; }
    void SetPreferredSize(Vec2 size);
    bool IsIgnored() const { return ignored; }

private:
    Vec2 preferredSize;
    bool ignored = false;
};

class LayoutItemTweens : public TweensOf<LayoutItem> {
public:
    using TweensOf::TweensOf;

    Tween PreferredSize(Vec2 to, Seconds duration) const;
};

}  // namespace tolvane::engine
