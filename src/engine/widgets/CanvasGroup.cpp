/*
 * Reads a group's opacity and touch switch from content, both optional, and builds the tween that
 * moves its opacity to a given value.
 */
#include "engine/widgets/CanvasGroup.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<CanvasGroup, Mask> registered;
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Optional("alpha", alpha);
    fields.Optional("takesTouches", takesTouches);
}

Tween CanvasGroupTweens::Fade(float to, Seconds duration) const {
    return Property(
        &CanvasGroup::alpha, [](CanvasGroup& group, float alpha) { group.alpha = alpha; }, to, duration);
}

}  // namespace tolvane::engine
