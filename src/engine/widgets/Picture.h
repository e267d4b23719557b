#pragma once

#include <string>

#include "engine/scene/Asset.h"

namespace tolvane::engine {

class ModelAsset;

/// Something an image can show: `star` is content/icons/star.svg, and `model:props/crate` is that model,
/// rendered to a picture. The default is none.
class Picture {
public:
    Picture() = default;

    /// Throws a ContentError if there is no such icon or model.
    static Picture Named(std::string_view name);

    const std::string& Name() const { return name; }
    /// Null for an icon.
    const ModelAsset* Model() const { return model; }
    /// The text of an icon's file.
    std::string ReadSvg() const;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Picture&) const = default;

private:
    std::string name;
    const ModelAsset* model = nullptr;
};

template <>
struct Codec<Picture> {
    static void Read(const Node& node, Picture& value, Reader& reader);
};

}  // namespace tolvane::engine
