#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Fields.h"

namespace tolvane::engine {

/// One of up to 32 groups that entities are sorted into for contacts, casts and cameras. They are named, in
/// order, in content/layers.yaml.
struct Layer {
    /// A fault when there is none of this name.
    static Layer Named(std::string_view name);

    bool operator==(const Layer&) const = default;

    int index = 0;
};

/// A set of layers. The default is empty. In content it is a name, a list of names, or `all`.
struct LayerMask {
    template <class... Names>
    static LayerMask Of(const Names&... names) {
        return {((1U << Layer::Named(names).index) | ...)};
    }

    constexpr bool Contains(Layer layer) const { return (bits >> layer.index & 1U) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;

    std::uint32_t bits = 0;
};

inline constexpr LayerMask kAllLayers{~0U};

template <>
struct Codec<Layer> {
    static void Read(const Node& node, Layer& layer, Reader& reader);
};

template <>
struct Codec<LayerMask> {
    static void Read(const Node& node, LayerMask& mask, Reader& reader);
};

}  // namespace tolvane::engine
