/*
 * Looks colours up between timed keys, and fills those keys from content.
 */
#include "engine/effects/Gradient.h"

namespace tolvane::engine {

Color Gradient::At(float time) const {
    if (keys.empty()) {
        return kWhite;
    }
    const auto next = std::ranges::find_if(keys, [=](const Key& key) { return key.time > time; });
    // Outside the keys the nearest colour holds. Past this test there is a key on either side, the
    // earlier at or before `time` and the later after it, so the two times differ.
    if (next == keys.begin() || next == keys.end()) {
        return next == keys.begin() ? keys.front().color : keys.back().color;
    }
    const Key& last = *(next - 1);
    return Lerp(last.color, next->color, InverseLerp(last.time, next->time, time));
}

void Codec<Gradient>::Read(const Node& node, Gradient& gradient, Reader& reader) {
    const std::span<const Node> colors = node.IsList() ? std::span(node.items) : std::span(&node, 1);
    gradient.keys.clear();
    for (const Node& color : colors) {
        // Three colours get the times 0, 0.5 and 1.
        const float time = InverseLerp(0.0f, static_cast<float>(colors.size() - 1),
                                       static_cast<float>(gradient.keys.size()));
        ReadValue(color, gradient.keys.emplace_back(Gradient::Key{time}).color, reader);
    }
}

}  // namespace tolvane::engine
