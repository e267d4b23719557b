/*
 * Reads anchors and margins from their short and long forms in content. Both share a helper that
 * yields two pairs and repeats a single pair for both. Anchors may also be a preset name, which a
 * table turns into fractions of the parent with y counted upward.
 */
#include "engine/widgets/Measures.h"

namespace tolvane::engine {

namespace {

enum class Preset {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Fill,
    TopEdge,
    BottomEdge,
    LeftEdge,
    RightEdge,
    Across,
    Upright,
};

constexpr Anchors AnchorsOf(Preset preset) {
    switch (preset) {
        case Preset::Center: return {};
        case Preset::Top: return {{0.5f, 1}, {0.5f, 1}};
        case Preset::Bottom: return {{0.5f, 0}, {0.5f, 0}};
        case Preset::Left: return {{0, 0.5f}, {0, 0.5f}};
        case Preset::Right: return {{1, 0.5f}, {1, 0.5f}};
        case Preset::TopLeft: return {{0, 1}, {0, 1}};
        case Preset::TopRight: return {{1, 1}, {1, 1}};
        case Preset::BottomLeft: return {{0, 0}, {0, 0}};
        case Preset::BottomRight: return {{1, 0}, {1, 0}};
        case Preset::Fill: return kFillParent;
        case Preset::TopEdge: return {{0, 1}, {1, 1}};
        case Preset::BottomEdge: return {{0, 0}, {1, 0}};
        case Preset::LeftEdge: return {{0, 0}, {0, 1}};
        case Preset::RightEdge: return {{1, 0}, {1, 1}};
        case Preset::Across: return {{0, 0.5f}, {1, 0.5f}};
        case Preset::Upright: return {{0.5f, 0}, {0.5f, 1}};
    }
    return {};
}

/// Four numbers as two pairs. One pair, or one number, stands for both.
std::pair<Vec2, Vec2> ReadPairs(const Node& node, Reader& reader) {
    // More than two items are read as four numbers; anything shorter is left to the reader of a
    // Vec2. As anchors, [0, 1] thus gives the same point twice, the top left corner.
    if (std::array<float, 4> four{}; node.items.size() > 2) {
        ReadValue(node, four, reader);
        return {{four[0], four[1]}, {four[2], four[3]}};
    }
    Vec2 pair;
    ReadValue(node, pair, reader);
    return {pair, pair};
}

}  // namespace

void Codec<Anchors>::Read(const Node& node, Anchors& value, Reader& reader) {
    if (node.IsList()) {
        std::tie(value.min, value.max) = ReadPairs(node, reader);
        return;
    }
    Preset preset = Preset::Center;
    ReadValue(node, preset, reader);
    value = AnchorsOf(preset);
}

void Codec<Margins>::Read(const Node& node, Margins& value, Reader& reader) {
    const auto [leftTop, rightBottom] = ReadPairs(node, reader);
    // Content goes left, top, right, bottom, but the corners are kept as bottom left and top
    // right, so the y values change places: [1, 2, 3, 4] becomes (1, 4) and (3, 2).
    value = {{leftTop.x, rightBottom.y}, {rightBottom.x, leftTop.y}};
}

}  // namespace tolvane::engine
