#pragma once

#include <string>

#include "engine/base/Fields.h"

namespace tolvane::engine {

/// A colour that runs from the foot of a shape to its top. In content it is a name from content/palette.yaml,
/// RRGGBB, or a pair of those.
struct Paint {
    /// The palette's, or none.
    static std::optional<Paint> Named(std::string_view name);
    /// A little darker at the foot and lighter at the top.
    static Paint Of(Color color);

    Color Middle() const { return Lerp(low, high, 0.5f); }

    Color low;
    Color high;
    std::string name;  ///< Empty unless it was given by name.
};

/// Paints that take the place of others, by the others' names.
using Repaints = std::map<std::string, Paint, std::less<>>;

template <>
struct Codec<Paint> {
    static void Read(const Node& node, Paint& paint, Reader& reader);
};

}  // namespace tolvane::engine
