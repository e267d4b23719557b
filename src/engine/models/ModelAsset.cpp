/*
 * Reads models from their fields and turns their shapes into painted meshes. The first request for
 * a mesh or for the colour names runs Built, which sends every piece through one MeshBuilder and
 * keeps the result. The builder descends through groups and nested models with a Setting that
 * gathers placement, paint, shade and repaints on the way, and paints each basic shape once it is
 * placed. The pieces share one list of names, so a slot means the same paint in all of them.
 */
#include "engine/models/ModelAsset.h"

#include "engine/models/Noise.h"

namespace tolvane::engine {

namespace {

const RegisterAssets<ModelAsset> registered;

constexpr float kDimmest = 0.01f;

float Brightness(Color color) {
    // The lower limit keeps the ratio in ApplyPaint finite: black over black gives 0.01 / 0.01 =
    // 1.
    return std::max(color.r + color.g + color.b, kDimmest);
}

/// What a shape takes from the groups and models around it.
struct Setting {
    Affine placement;
    Paint paint = Paint::Of(kWhite);
    Repaints repaints;  ///< The outermost word on each name holds.
    float shade = 1.0f;
    float gloss = 0.0f;
    float glow = 0.0f;

    // `insert` leaves names that are already present alone, so repaints must be added from the
    // outside inward.
    void Repaint(const Repaints& inner) { repaints.insert(inner.begin(), inner.end()); }
};

/// Turns shapes into painted meshes, and keeps the list of the paints' names.
class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<std::string>& colorNames) : colorNames(colorNames) {}

    void Add(Mesh& mesh, std::span<const Shape> shapes, const Setting& outer) {
        for (const Shape& shape : shapes) {
            Setting setting = outer;
            setting.Repaint(shape.colors);
            setting.paint = shape.color ? shape.color->paint : outer.paint;
            setting.gloss = std::max(outer.gloss, shape.gloss);
            setting.glow = std::max(outer.glow, shape.glow);
            for (int copy = 0; const Affine& placement : shape.Placements()) {
                setting.placement = outer.placement * placement;
                // The noise is in [-1, 1], so a `vary` of 0.1 gives shades from 0.9 to 1.1 times
                // the plain one. `copies` counts on through all pieces, so a model looks the same
                // at every build, but a shape added early changes the noise of those after it.
                setting.shade = outer.shade * shape.shade * (1.0f + shape.vary * HashNoise(copies++, 0, 0));
                AddCopy(mesh, shape, copy++, setting);
            }
        }
    }

private:
    void AddCopy(Mesh& mesh, const Shape& shape, int copy, const Setting& setting) {
        if (shape.model) {
            Setting inner = setting;
            // The nested model's own paints come last, so they only fill in names that nothing
            // around it has repainted.
            inner.Repaint(shape.model->OwnPaints());
            for (const ModelAsset::Piece& piece : shape.model->Pieces()) {
                if (!piece.hidden) {
                    Add(mesh, piece.shapes, inner);
                }
            }
        } else if (!shape.group.empty()) {
            Add(mesh, shape.group, setting);
        } else {
            Mesh placed;
            // Each copy is painted as a mesh of its own, because the gradient runs over the mesh's
            // bounds. It is placed first, so that low and high follow height in the model and an
            // upright normal is not turned afterwards.
            placed.Append(shape.Form(copy), setting.placement);
            for (Vertex& vertex : placed.vertices) {
                vertex.normal = shape.upright ? kUp : vertex.normal;
            }
            ApplyPaint(placed, setting);
            mesh.Append(placed);
        }
    }

    void ApplyPaint(Mesh& mesh, const Setting& setting) {
        const auto repaint = setting.repaints.find(setting.paint.name);
        const Paint& paint = repaint == setting.repaints.end() ? setting.paint : repaint->second;
        // A roof repainted `team` changes sides from now on, and a sleeve repainted `skin` no longer does.
        const bool swapped = !paint.name.empty() && Paint::Named(setting.paint.name);
        const int slot = SlotOf(swapped ? paint.name : setting.paint.name);
        // A flat shape has no height to spread the gradient over, so it takes the colour halfway.
        const bool level = mesh.bounds.Size().y < kShortestVector;
        for (Vertex& vertex : mesh.vertices) {
            const float height = InverseLerp(mesh.bounds.min.y, mesh.bounds.max.y, vertex.position.y);
            const Color color = Lerp(paint.low, paint.high, level ? 0.5f : height);
            vertex.color = (color * setting.shade).WithAlpha(color.a);
            vertex.gloss = setting.gloss;
            vertex.glow = setting.glow;
            vertex.slot = slot;
            // Lets a colour chosen later keep the gradient: channels that sum to 0.6 where the
            // paint's middle sums to 1.2 give a shade of 0.5.
            vertex.shade = Brightness(vertex.color) / Brightness(paint.Middle());
        }
    }

    int SlotOf(const std::string& name) {
        if (name.empty()) {
            return -1;
        }
        const auto slot = std::ranges::find(colorNames, name) - colorNames.begin();
        // Slots are numbered by first use: `team`, `skin`, `team` gives 0, 1, 0.
        if (slot == std::ssize(colorNames)) {
            colorNames.push_back(name);
        }
        return static_cast<int>(slot);
    }

    std::vector<std::string>& colorNames;
    int copies = 0;
};

}  // namespace

void ModelAsset::Piece::Describe(Fields& fields) {
    fields.Required("name", name);
    // Set before the optional field is read, so that it holds when no bone is given.
    bone = name;
    fields.Optional("bone", bone);
    fields.Optional("pivot", pivot);
    fields.Optional("hidden", hidden);
    fields.Required("shapes", shapes);
}

void ModelAsset::Describe(Fields& fields) {
    fields.Optional("colors", colors);
    fields.Optional("patch", patch.shade);
    fields.Optional("halo", patch.light);
    fields.Optional("castsShadow", castsShadow);
    fields.Optional("floor", floor);
    fields.Optional("shapes", pieces.front().shapes);
    std::vector<Piece> named;
    fields.Optional("pieces", named);
    // Appended behind the unnamed piece, which must stay in front because `shapes` was read into
    // it.
    std::ranges::move(named, std::back_inserter(pieces));
    for (const Piece& piece : pieces) {
        for (const Shape& shape : piece.shapes) {
            const std::string unknown = shape.UnknownPaint(colors);
            fields.Check(unknown.empty(), Concat("'", unknown, "' is in neither the palette nor its colors"));
        }
    }
}

int ModelAsset::FindPiece(std::string_view name) const {
    // An empty name finds the unnamed piece, at 0. Of two pieces with the same name, the first is
    // found.
    const auto found = std::ranges::find(pieces, name, &Piece::name);
    return found == pieces.end() ? -1 : static_cast<int>(found - pieces.begin());
}

const Mesh& ModelAsset::WholeMesh() const {
    const Meshes& built = Built();
    return built.whole ? *built.whole : built.pieces.front();
}

const ModelAsset::Meshes& ModelAsset::Built() const {
    if (!meshes) {
        Meshes& built = meshes.emplace();
        MeshBuilder builder(built.colorNames);
        // A single hidden piece needs a separate whole too: it stays empty, where WholeMesh would
        // otherwise return the hidden piece.
        if (pieces.size() > 1 || pieces.front().hidden) {
            built.whole.emplace();
        }
        for (const Piece& piece : pieces) {
            // Hidden pieces are built as well, since they can be shown later and PieceMesh goes by
            // piece number.
            builder.Add(built.pieces.emplace_back(), piece.shapes, {.repaints = colors});
            if (built.whole && !piece.hidden) {
                built.whole->Append(built.pieces.back());
            }
            built.pieces.back().ShrinkToFit();
        }
        if (built.whole) {
            built.whole->ShrinkToFit();
        }
    }
    return *meshes;
}

}  // namespace tolvane::engine
