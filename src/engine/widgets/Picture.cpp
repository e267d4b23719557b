/*
 * Turns a name from content into a picture, which is a model if the name has the prefix and
 * otherwise an icon whose file must exist. A content check also draws each listed icon at a tiny
 * size to find those that cannot be read.
 */
#include "engine/widgets/Picture.h"

#include "engine/models/ModelAsset.h"
#include "engine/render/Bitmap.h"

namespace tolvane::engine {

namespace {

constexpr std::string_view kModelPrefix = "model:";

std::string IconPath(std::string_view name) {
    return Concat("icons/", name, ".svg");
}

void CheckIcon(const std::string& name) {
    constexpr PixelSize kTrialSize{8, 8};
    try {
        Bitmap::FromSvg(Picture::Named(name).ReadSvg(), kTrialSize);
    } catch (const std::runtime_error& error) {
        throw ContentError(Concat(IconPath(name), ":1: ", error.what()));
    }
}

const ContentCheck check([] { ContentCheck::Each(Content::Names("icons", ".svg"), CheckIcon); });

}  // namespace

Picture Picture::Named(std::string_view name) {
    Picture picture;
    picture.name = name;
    if (name.starts_with(kModelPrefix)) {
        picture.model = Asset<ModelAsset>::Named(name.substr(kModelPrefix.size())).Get();
    } else if (!Content::Has(IconPath(name))) {
        throw ContentError(Concat(IconPath(name), ": there is no such file"));
    }
    return picture;
}

// For icons only: a model's name keeps its prefix, which leads to no icon file.
std::string Picture::ReadSvg() const {
    return Content::Text(IconPath(name));
}

void Codec<Picture>::Read(const Node& node, Picture& value, Reader& reader) {
    if (!reader.Expect(node.IsScalar(), node, "the name of an icon, or model:NAME")) {
        return;
    }
    try {
        value = Picture::Named(node.text);
    } catch (const ContentError& error) {
        // The assignment has not happened when Named throws, so the value keeps what it held.
        reader.Adopt(node, error);
    }
}

}  // namespace tolvane::engine
