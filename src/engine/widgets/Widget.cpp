/*
 * Keeps each widget's area in step with its parent, its content and its transform. Placing takes
 * the anchors as a span of the parent's area, or of the cell that was set, adds the widget's own
 * position and size, and writes the pivot's place to the transform; a changed area then places the
 * children. Changes mark the layout stale up to the root, and RebuildLayout lets the parts arrange
 * until nothing is stale or the passes run out. Until OnLoad has run, the setters only store their
 * values.
 */
#include "engine/widgets/Widget.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Widget> registered;

constexpr float kDefaultSide = 100.0f;
/// Sizes flow down from parents and up from contents until nothing changes; this ends a layout that never
/// does.
constexpr int kMostLayoutPasses = 6;
/// Square pixels to a square unit below which a widget counts as edge-on.
constexpr float kLeastFacing = 1e-5f;
constexpr std::array kBothWays{Orientation::Horizontal, Orientation::Vertical};

}  // namespace

void Widget::Describe(Fields& fields) {
    fields.Optional("anchor", anchors);
    fields.Optional("pivot", pivot);
    fields.Optional("at", anchoredPosition);
    fields.Optional("size", ownSize);
    fields.Optional("margin", margins);
}

void Widget::OnLoad() {
    // Along a stretched axis the size is added to the anchor span, so 0 fills it exactly; a fixed
    // axis has no span to go by.
    const auto defaultSide = [this](Orientation way) { return anchors.Stretches(way) ? 0.0f : kDefaultSide; };
    pivot = Pivot();
    ownSize =
        ownSize.value_or(Vec2{defaultSide(Orientation::Horizontal), defaultSide(Orientation::Vertical)});
    // Works on the pivot and size settled above, so it has to come after them.
    ApplyMargins();
    parent = FindParent();
    placedAt = transform->LocalPosition().XY();
    loaded = true;
    Place();
}

void Widget::ApplyMargins() {
    // Taken out as they are read, so margins are applied once. Take 10 on the left and 30 on the
    // right, stretched over a parent 200 wide with the pivot at 0.5: the position shifts by 10 -
    // 20 = -10 and the size by -40. The widget is then 160 wide around 90, from 10 to 170.
    const Margins free = std::exchange(margins, std::nullopt).value_or(Margins{});
    anchoredPosition += free.bottomLeft - Scale(free.Total(), Pivot());
    for (const Orientation way : kBothWays) {
        if (anchors.Stretches(way)) {
            ownSize = WithAlong(OwnSize(), way, Along(OwnSize() - free.Total(), way));
        }
    }
}

void Widget::OnParentChanged() {
    // The parent is still the old one here, so this reaches the ancestors that lose the widget;
    // the second call reaches those that gain it.
    MarkLayoutStale();
    if (const Ref<Widget> found = FindParent(); found != parent) {
        parent = found;
        cell.reset();
        // If the transform was moved along with the change of parent, that place is kept and the
        // position is worked out from it. If not, the position is kept and Place moves the widget.
        if (const Vec2 now = transform->LocalPosition().XY(); now != placedAt) {
            placedAt = now;
            anchoredPosition = now - AnchorSpan().At(Pivot());
        }
        Place();
        MarkLayoutStale();
    }
}

Ref<Widget> Widget::FindParent() const {
    return transform->Parent() ? transform->Parent()->entity->GetInParent<Widget>() : nullptr;
}

Ref<Canvas> Widget::GetCanvas() const {
    return entity->GetInParent<Canvas>();
}

Vec2 Widget::AnchoredPosition() const {
    // A move made directly on the transform counts too: placed at 50 and since moved to 60, a
    // position of 5 reads as 15.
    return anchoredPosition + (transform->LocalPosition().XY() - placedAt);
}

void Widget::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    // Drops any such move, which Place would otherwise add to the new position.
    placedAt = transform->LocalPosition().XY();
    Place();
}

void Widget::SetOwnSize(Vec2 size) {
    ownSize = size;
    Place();
}

void Widget::SetAnchors(Anchors value) {
    anchors = value;
    Place();
}

void Widget::StretchTo(Anchors value) {
    anchors = value;
    ownSize = Vec2{};
    SetAnchoredPosition({});
}

void Widget::SetPivot(Vec2 value) {
    pivot = value;
    Place();
}

Rect Widget::AnchorSpan() const {
    // A cell goes before the parent's area; a widget with neither measures from an empty frame.
    const Rect frame = cell.value_or(parent ? parent->area : Rect{});
    return {frame.At(anchors.min), frame.At(anchors.max)};
}

void Widget::Place() {
    if (!loaded) {
        return;
    }
    const Rect span = AnchorSpan();
    // Has to be read before placedAt changes, or a direct move of the transform would be lost.
    anchoredPosition = AnchoredPosition();
    placedAt = span.At(Pivot()) + anchoredPosition;
    transform->SetLocalPosition({placedAt.x, placedAt.y, transform->LocalPosition().z});
    const Vec2 size = span.Size() + OwnSize();
    // The area is local, with the pivot at its origin: a size of (100, 40) and a pivot of (0.5, 0)
    // give x from -50 to 50 and y from 0 to 40.
    SetArea({-Scale(size, Pivot()), Scale(size, Vec2{1.0f, 1.0f} - Pivot())});
}

void Widget::SetArea(const Rect& value) {
    // An unchanged area ends the descent. Hidden children are placed as well, so they fit when
    // they are shown.
    if (std::exchange(area, value) != value) {
        MarkLayoutStale();
        ForEachChild([](Widget& child) { child.Place(); }, Hidden::Include);
    }
}

Rect Widget::OnScreen(const Rect& local) const {
    return local.Placed(transform->ToWorld());
}

std::optional<Vec2> Widget::FromScreen(Vec2 pixels) const {
    const Affine& toScreen = transform->ToWorld();
    // Without depth this maps the widget's plane straight to pixels; the third axis is filled in
    // only so that the map has an inverse.
    const Affine flat{toScreen.x.WithZ(0.0f), toScreen.y.WithZ(0.0f), kForward, toScreen.origin.WithZ(0.0f)};
    if (std::abs(Cross(flat.x, flat.y).z) < kLeastFacing) {
        return std::nullopt;
    }
    return flat.Inverse().Point({pixels.x, pixels.y, 0.0f}).XY();
}

bool Widget::Covers(Vec2 pixels) const {
    const std::optional<Vec2> point = FromScreen(pixels);
    return point && area.Contains(*point);
}

void Widget::MarkLayoutStale() {
    for (Widget* widget = this; widget; widget = widget->parent.Get()) {
        widget->layoutStale = true;
    }
}

void Widget::RebuildLayout() {
    // The flag is cleared before the work, so a part that changes a size while arranging sets it
    // again and brings on another pass.
    for (int pass = 0; pass < kMostLayoutPasses && std::exchange(layoutStale, false); ++pass) {
        // Children go first, so that the parts here arrange them with their newest sizes.
        ForEachChild([](Widget& child) { child.RebuildLayout(); });
        for (const Ref<WidgetPart>& part : parts) {
            if (part && part->IsEnabled()) {
                part->Arrange();
            }
        }
    }
}

void Widget::SetCell(const Rect& value) {
    // Back from LeaveCell, the widget takes up the offsets it had in its cell in place of those
    // measured from the parent.
    if (const auto offsets = std::exchange(offsetsInCell, std::nullopt)) {
        ownSize = offsets->size;
        SetAnchoredPosition(offsets->position);
    }
    if (std::exchange(cell, value) != value) {
        Place();
    }
}

void Widget::LeaveCell() {
    if (cell) {
        offsetsInCell = {AnchoredPosition(), OwnSize()};
        cell.reset();
        // The cell is gone by now, so the span is the parent's and the widget keeps its size: one
        // 80 wide that fills a parent of 200 gets an own size of -120.
        ownSize = Size() - AnchorSpan().Size();
        SetAnchoredPosition(transform->LocalPosition().XY() - AnchorSpan().At(Pivot()));
    }
}

void Widget::FitTo(Fit fit, Vec2 size) {
    for (const Orientation way : kBothWays) {
        if (!FitsAlong(fit, way)) {
            continue;
        }
        if (anchors.Stretches(way)) {
            // A side cannot both stretch and follow its content, so its anchors meet at the
            // pivot's share of the way between them, which leaves the pivot where it was. Anchors
            // 0 and 1 with a pivot of 0.25 both become 0.25.
            const float point = Along(Rect{anchors.min, anchors.max}.At(Pivot()), way);
            anchors = {WithAlong(anchors.min, way, point), WithAlong(anchors.max, way, point)};
        }
        SetOwnSize(WithAlong(OwnSize(), way, Along(size, way)));
    }
}

Tween WidgetTweens::AnchoredMove(Vec2 to, Seconds duration) const {
    // Each step goes through the setter, which places the widget again.
    return Property(&Widget::AnchoredPosition, &Widget::SetAnchoredPosition, to, duration);
}

Tween WidgetTweens::AnchoredX(float to, Seconds duration) const {
    return Axis(&Widget::AnchoredPosition, &Widget::SetAnchoredPosition, &Vec2::x, to, duration);
}

Tween WidgetTweens::AnchoredY(float to, Seconds duration) const {
    return Axis(&Widget::AnchoredPosition, &Widget::SetAnchoredPosition, &Vec2::y, to, duration);
}

Tween WidgetTweens::OwnSize(Vec2 to, Seconds duration) const {
    return Property(&Widget::OwnSize, &Widget::SetOwnSize, to, duration);
}

}  // namespace tolvane::engine
