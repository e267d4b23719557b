#pragma once

#include <string>

#include "engine/base/Fields.h"

namespace tolvane::engine {

/// A square picture for meshes, decals and particles: an SVG file under content/textures/. A field that holds
/// one is a `const Texture*`, written as the name. It lives as long as the runtime.
class Texture {
public:
    explicit Texture(std::string svg) : svg(std::move(svg)) {}

    /// Throws a ContentError when there is none of this name.
    static const Texture& Named(std::string_view name);
    /// White, and fading from the middle to nothing at the edge.
    static const Texture& SoftSpot();

    const std::string& Svg() const { return svg; }

private:
    std::string svg;
};

template <>
struct Codec<const Texture*> {
    static void Read(const Node& node, const Texture*& texture, Reader& reader);
};

}  // namespace tolvane::engine
