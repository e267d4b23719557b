/*
 * The pass that all layouts share, and the wishes of single children. Arrange gathers the children
 * that take part, fits the widget to what the subclass measures, and lets the subclass place them.
 * Setters only mark the layout stale.
 */
#include "engine/widgets/layout/Layout.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<LayoutItem> registered;
}

void Layout::Describe(Fields& fields) {
    fields.Optional("padding", padding);
    fields.Optional("spacing", spacing);
    fields.Optional("align", align);
    fields.Optional("fit", fit);
}

void Layout::SetSpacing(Vec2 value) {
    spacing = value;
    widget->MarkLayoutStale();
}

void Layout::Arrange() {
    children.clear();
    widget->ForEachChild([this](Widget& child) {
        const Ref<LayoutItem> item = child.entity->Get<LayoutItem>();
        if (!child.entity->IsDoomed() && !(item && item->IsIgnored())) {
            children.push_back(&child);
        }
    });
    // Has to come before Room, which reads the area that this may change.
    widget->FitTo(fit, Measure() + padding.Total());
    PlaceChildren(Room());
}

Rect Layout::Aligned(Vec2 size, const Rect& room) const {
    // Takes the same share of room and block: at 0.5, a block of 40 in a room from 0 to 100 starts
    // at 50 - 20 = 30.
    return Rect{{}, size}.Moved(room.At(align.Center()) - Scale(size, align.Center()));
}

void Layout::OnDisable() {
    if (!IsEnabled()) {
        Arrange();
        // Hidden children may still hold a cell from when they were shown.
        widget->ForEachChild([](Widget& child) { child.LeaveCell(); }, Hidden::Include);
    }
}

void LayoutItem::Describe(Fields& fields) {
    fields.Optional("preferredSize", preferredSize);
    fields.Optional("ignore", ignored);
}

void LayoutItem::SetPreferredSize(Vec2 size) {
    preferredSize = size;
    widget->MarkLayoutStale();
}

Tween LayoutItemTweens::PreferredSize(Vec2 to, Seconds duration) const {
    return Property(&LayoutItem::PreferredSize, &LayoutItem::SetPreferredSize, to, duration);
}

}  // namespace tolvane::engine
