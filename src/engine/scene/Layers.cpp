/*
 * Turns layer names into bit positions, a layer's index being its place in layers.yaml. The list
 * is read on first use and then shared by Layer::Named and both codecs. An unknown name throws
 * when code asks for it, but goes to the reader as a mistake when content does.
 */
#include "engine/scene/Layers.h"

#include "engine/scene/Content.h"

namespace tolvane::engine {
namespace {

// LayerMask keeps one bit for each index in 32 bits, so an index of 32 or more would have no bit.
constexpr int kMostLayers = 32;

class LayerNames final : public Object {
public:
    LayerNames() {
        const Node& file = Content::File("layers.yaml");
        Reader reader;
        ReadValue(file, names, reader);
        reader.Expect(names.Count() <= kMostLayers, file, "at most 32 layers");
        reader.Finish();
    }

    List<std::string> names;
};

int IndexOfLayer(std::string_view name) {
    return Runtime::Use<LayerNames>().names.IndexOf(name);
}

const ContentCheck check([] { Runtime::Use<LayerNames>(); });

}  // namespace

Layer Layer::Named(std::string_view name) {
    const int index = IndexOfLayer(name);
    if (index < 0) {
        throw std::logic_error(Concat("there is no layer '", name, "'"));
    }
    return {index};
}

void Codec<Layer>::Read(const Node& node, Layer& layer, Reader& reader) {
    const int index = IndexOfLayer(node.text);
    if (reader.Expect(index >= 0, node, "a layer of layers.yaml")) {
        layer.index = index;
    }
}

void Codec<LayerMask>::Read(const Node& node, LayerMask& mask, Reader& reader) {
    if (node.text == "all") {
        mask = kAllLayers;
        return;
    }
    mask = {};
    // A single name is taken as a list of one. Names with the indexes 0 and 3 give 1 | 8 = 9.
    for (const Node& name : node.IsList() ? std::span<const Node>(node.items) : std::span(&node, 1)) {
        Layer layer;
        ReadValue(name, layer, reader);
        mask.bits |= 1U << layer.index;
    }
}

}  // namespace tolvane::engine
