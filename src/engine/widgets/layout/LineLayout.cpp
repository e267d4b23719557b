/*
 * Lines children up along one axis, for rows and columns alike. Measuring adds up the fixed
 * lengths and the spacing, and placing hands the rest to the children that stretch.
 */
#include "engine/widgets/layout/LineLayout.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<RowLayout, ColumnLayout> registered;
}

float LineLayout::LengthOf(const Widget& child) const {
    const Ref<LayoutItem> item = child.entity->Get<LayoutItem>();
    // A stretching child counts as 0 here, and gets its share of the spare room when it is placed.
    const float own = child.GetAnchors().Stretches(way) ? 0.0f : Along(child.OwnSize(), way);
    return own + (item ? Along(item->PreferredSize(), way) : 0.0f);
}

Vec2 LineLayout::Measure() const {
    float length = Along(Spacing(), way) * static_cast<float>(std::max(children.Count() - 1, 0));
    float breadth = 0.0f;
    for (const Widget* child : children) {
        length += LengthOf(*child);
        breadth = std::max(breadth, Along(child->OwnSize(), Across(way)));
    }
    return WithAlong({breadth, breadth}, way, length);
}

void LineLayout::PlaceChildren(const Rect& room) const {
    const auto stretches = [this](const Widget* child) { return child->GetAnchors().Stretches(way); };
    const auto sharers = static_cast<float>(std::ranges::count_if(children, stretches));
    const float needed = Along(Measure(), way);
    // In a room of 300, a child of 100 and two that stretch, with spacing of 10, need 120, so each
    // of the two gets 90. A room too small gives a share of 0, and the line runs over rather than
    // shrinking.
    const float share = sharers > 0 ? std::max(Along(room.Size(), way) - needed, 0.0f) / sharers : 0.0f;
    const Rect block = Aligned(WithAlong(room.Size(), way, needed + share * sharers), room);

    const bool downward = way == Orientation::Vertical;
    float done = 0.0f;
    for (Widget* child : children) {
        const float length = LengthOf(*child) + (stretches(child) ? share : 0.0f);
        // A column counts down from the block's top, as y grows upwards.
        const float start = downward ? block.max.y - done - length : block.min.x + done;
        child->SetCell({WithAlong(room.min, way, start), WithAlong(room.max, way, start + length)});
        done += length + Along(Spacing(), way);
    }
}

}  // namespace tolvane::engine
