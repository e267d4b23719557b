#pragma once

#include <optional>

#include "engine/scene/Links.h"
#include "engine/widgets/Measures.h"

namespace tolvane::engine {

class Canvas;
class WidgetPart;
class WidgetTweens;

/// The rectangle that an entity takes on a canvas. It hangs from anchors in its parent, or in the cell that
/// its parent's layout gives it, and drives the x and y of its transform; moving the transform moves it just
/// as well. Scale and rotation are the transform's own. On a screen canvas its world position is in pixels.
class Widget : public Component {
public:
    using Tweens = WidgetTweens;

    void Describe(Fields& fields) override;

    /// From its anchors to its pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

    /// Its size, or where it stretches, what it has more than the span of its anchors.
    Vec2 OwnSize() const { return ownSize.value_or(Vec2{}); }
    void SetOwnSize(Vec2 size);
    /// The size that it comes out at.
    Vec2 Size() const { return area.Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    const Anchors& GetAnchors() const { return anchors; }
    void SetAnchors(Anchors value);
    /// Stretches it exactly between the anchors, with no offsets.
    void StretchTo(Anchors value);
    Vec2 Pivot() const { return pivot.value_or(anchors.Center()); }
    void SetPivot(Vec2 value);

    /// In its own space, whose origin is its pivot.
    const Rect& Area() const { return area; }
    /// The box in pixels around an area of its own space.
    Rect OnScreen(const Rect& local) const;
    /// None while it is edge-on or scaled to nothing.
    std::optional<Vec2> FromScreen(Vec2 pixels) const;
    bool Covers(Vec2 pixels) const;

    /// Brings its layout and all under it up to date now, instead of at the end of the frame.
    void RebuildLayout();
    Ref<Canvas> GetCanvas() const;
    /// The nearest widget above it.
    Ref<Widget> Parent() const { return parent; }
    const List<Ref<WidgetPart>>& Parts() const { return parts; }

    /// Visits the nearest widgets under it, in drawing order, looking through entities that are none.
    template <class Visit>
    void ForEachChild(Visit&& visit, Hidden hidden = Hidden::Skip) const {
        VisitUnder(*transform, visit, hidden);
    }

    // For layouts.
    void MarkLayoutStale();
    /// The part of its parent that its anchors refer to.
    void SetCell(const Rect& value);
    /// Hangs from the whole parent again, staying exactly where it is.
    void LeaveCell();
    /// Takes this size on the sides that `fit` names, and stops stretching there.
    void FitTo(Fit fit, Vec2 size);

protected:
    /// Works out its area and position from its parent's.
    virtual void Place();
    void SetArea(const Rect& value);
    void OnLoad() override;

private:
    friend class WidgetPart;

    struct Offsets {
        Vec2 position;
        Vec2 size;
    };

    template <class Visit>
    static void VisitUnder(const Transform& top, Visit& visit, Hidden hidden) {
        for (const Transform* child : top.Children()) {
            if (hidden == Hidden::Skip && !child->entity->IsActiveSelf()) {
                continue;
            }
            if (const Ref<Widget> widget = child->entity->Get<Widget>()) {
                visit(*widget);
            } else {
                VisitUnder(*child, visit, hidden);
            }
        }
    }

    void OnEnable() override { MarkLayoutStale(); }
    void OnDisable() override { MarkLayoutStale(); }
    void OnParentChanged() override;

    Ref<Widget> FindParent() const;
    /// The rectangle between its anchors, in its parent's space.
    Rect AnchorSpan() const;
    void ApplyMargins();

    Anchors anchors;
    std::optional<Vec2> pivot;
    Vec2 anchoredPosition;
    std::optional<Vec2> ownSize;
    std::optional<Margins> margins;  ///< Folded into the position and size at load.

    Ref<Widget> parent;
    List<Ref<WidgetPart>> parts;
    std::optional<Rect> cell;
    std::optional<Offsets> offsetsInCell;  ///< What LeaveCell changed.
    Rect area;
    Vec2 placedAt;  ///< What it last gave its transform; any difference is a move made from outside.
    bool loaded = false;
    bool layoutStale = true;
};

class WidgetTweens : public TweensOf<Widget> {
public:
    using TweensOf::TweensOf;

    Tween AnchoredMove(Vec2 to, Seconds duration) const;
    Tween AnchoredX(float to, Seconds duration) const;
    Tween AnchoredY(float to, Seconds duration) const;
    Tween OwnSize(Vec2 to, Seconds duration) const;
};

}  // namespace tolvane::engine
