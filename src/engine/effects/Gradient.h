#pragma once

#include <span>

#include "engine/base/Fields.h"

namespace tolvane::engine {

/// Colours along a line or over a life, from 0 to 1. In content it is one colour, or a list of them spread
/// evenly. The default is white.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };

    static Gradient Between(Color start, Color end) { return {{{0.0f, start}, {1.0f, end}}}; }

    Color At(float time) const;

    std::vector<Key> keys;  ///< In order of time. Two at the same time make a sharp edge.
};

template <>
struct Codec<Gradient> {
    static void Read(const Node& node, Gradient& gradient, Reader& reader);
};

}  // namespace tolvane::engine
