/*
 * Reads a texture's SVG when its name is first asked for and keeps it in a map, so that later
 * lookups and fields read by the codec share one object.
 */
#include "engine/models/Texture.h"

#include "engine/scene/Content.h"

namespace tolvane::engine {

namespace {

struct TextureShelf final : Object {
    std::map<std::string, Texture, std::less<>> textures;
};

}  // namespace

const Texture& Texture::Named(std::string_view name) {
    auto& textures = Runtime::Use<TextureShelf>().textures;
    if (const auto found = textures.find(name); found != textures.end()) {
        return found->second;
    }
    // A throw while reading leaves no entry behind. Map nodes never move, so references handed out
    // earlier survive insertions.
    return textures.emplace(name, Content::Text(Concat("textures/", name, ".svg"))).first->second;
}

const Texture& Texture::SoftSpot() {
    return Named("soft_spot");
}

void Codec<const Texture*>::Read(const Node& node, const Texture*& texture, Reader& reader) {
    try {
        if (reader.Expect(node.IsScalar(), node, "a texture's name")) {
            texture = &Texture::Named(node.text);
        }
    } catch (const ContentError& error) {
        reader.Adopt(node, error);
    }
}

}  // namespace tolvane::engine
