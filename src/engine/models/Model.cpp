/*
 * Places the shown pieces of a model in the world and hands them to the draw list, the scenery or
 * a baked mesh. Drawing, bounds, baking and outlines all go through ForEachPiece, which first has
 * Link look up the bones, the next model above and the lean. `linked` must be cleared whenever the
 * pieces or the parents change. Colours are gathered from this model upward, and the nearest word
 * on a name wins. AddScenery records the transform's version for a still model, and Draw takes the
 * model out of the scenery once it has moved or been repainted.
 */
#include "engine/models/Model.h"

#include <utility>

#include "engine/flow/Clock.h"
#include "engine/scene/Links.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Model> registered;
}

void DescribeMaterial(Fields& fields, Material& material) {
    fields.Optional("tint", material.color);
    fields.Optional("glow", material.glow);
    fields.Optional("blend", material.blend);
    fields.Optional("texture", material.texture);
    fields.Optional("tiling", material.tiling);
    fields.Optional("castsShadow", material.castsShadow);
    fields.Optional("onTop", material.onTop);
}

void Model::Describe(Fields& fields) {
    fields.Optional("model", model);
    fields.Optional("piece", piece);
    fields.Optional("skeleton", skeleton);
    fields.Optional("show", show);
    fields.Optional("hide", hide);
    // An empty name passes: it means no choice, or the model's unnamed first piece. Other names
    // need a model, so `model` is read before this check.
    const auto exists = [&](const std::string& name) {
        return name.empty() || (model && model->FindPiece(name) >= 0);
    };
    fields.Check(exists(piece) && std::ranges::all_of(show, exists) && std::ranges::all_of(hide, exists),
                 "it names a piece that its model does not have");
    fields.Optional("colors", colors);
    DescribeMaterial(fields, material);
    fields.Optional("scroll", scroll);
    fields.Optional("outlined", outlined);
    fields.Optional("still", still);
}

template <class Visit>
void Model::ForEachPiece(const Affine& tilt, Visit visit) const {
    if (!model) {
        return;
    }
    Link();
    for (int index = 0; const ModelAsset::Piece& candidate : model->Pieces()) {
        // `bones` runs parallel to the model's pieces, so `index` has to advance for pieces that
        // are left out too. With `piece` set the entity itself is the carrier, whatever bone the
        // piece names.
        const Transform* carrier = piece.empty() ? bones[index].Get() : transform;
        // Switching off a bone's entity hides its piece. When the model's own entity is off this
        // does not count, so bounds and baking still find the pieces.
        const bool carrierHidden = carrier && !carrier->entity->IsActive() && entity->IsActive();
        if (IsShown(candidate) && !carrierHidden) {
            visit(model->PieceMesh(index),
                  tilt * (carrier ? carrier->ToWorld() * Affine{.origin = -candidate.pivot}
                                  : transform->ToWorld()));
        }
        ++index;
    }
}

void Model::Draw(DrawList& list) {
    if (!model) {
        return;
    }
    // Has to come before the return below, or a still model that was moved or tinted would stay in
    // the scenery as it was.
    if (still && !IsUntouched()) {
        StopBeingStill();
    }
    if (still && !model->floor) {
        return;  // The scenery draws it.
    }
    Material drawn = material;
    drawn.castsShadow = material.castsShadow && model->castsShadow;
    const auto scrolled = [](float speed) {
        // Whole turns of the texture are dropped, so the offset stays small however long the clock
        // runs: 5.5 seconds at speed 0.5 give 2.75, which becomes 0.75.
        return static_cast<float>(std::fmod(Clock::Now() * speed, 1.0));
    };
    drawn.offset += {scrolled(scroll.x), scrolled(scroll.y)};
    std::optional<ColorSlots> chosen;
    ForEachPiece(Tilt(list.GetView()), [&](const Mesh& mesh, const Affine& placement) {
        if (model->floor) {
            list.AddFloor(mesh, placement);
        }
        if (!still && list.Sees(mesh.bounds.Placed(placement))) {
            // The colours are gathered at the first piece in view and reused for the others, so a
            // model that is out of view skips the walk up its parents.
            chosen = chosen ? *chosen : Colors();
            list.Add(mesh, placement, drawn, *chosen);
        }
    });
}

void Model::AddScenery(std::vector<Prop>& props) {
    if (!still || !model) {
        return;
    }
    stillVersion = transform->Version();
    Patch patch = model->patch * transform->WorldScale().x;
    // The exchange leaves an empty patch behind, so only the first shown piece brings one. No tilt
    // is given, since that depends on the view.
    ForEachPiece({}, [&](const Mesh& mesh, const Affine& placement) {
        props.push_back(
            {&mesh, placement, kWhite, std::exchange(patch, {}), material.castsShadow && model->castsShadow});
    });
}

void Model::SetModel(Asset<ModelAsset> value) {
    // The lists below name pieces of the old model and the bones are kept by its piece numbers, so
    // both are dropped. `colors` stays, as it goes by paint name.
    StopBeingStill();
    model = value;
    piece.clear();
    show.clear();
    hide.clear();
    linked = false;
}

void Model::ShowPiece(std::string_view name, bool shown) {
    if (IsPieceShown(name) != shown) {
        StopBeingStill();
        // Taking the name off the opposite list is tried first, and it is added to the other only
        // if that was not enough. A piece hidden by default enters `show` when shown; hiding it
        // again just removes it there.
        if (!(shown ? hide : show).Remove(name) || IsPieceShown(name) != shown) {
            (shown ? show : hide).emplace_back(name);
        }
    }
}

bool Model::IsPieceShown(std::string_view name) const {
    const int index = model->FindPiece(name);
    if (index < 0) {
        throw std::invalid_argument(Concat("the model '", model.Name(), "' has no piece '", name, "'"));
    }
    return IsShown(model->Pieces()[index]);
}

void Model::SetColor(std::string_view name, Color color) {
    colors[std::string(name)] = {color, color};
}

Bounds Model::WorldBounds() const {
    Bounds bounds;
    ForEachPiece(
        {}, [&](const Mesh& mesh, const Affine& placement) { bounds.Add(mesh.bounds.Placed(placement)); });
    return bounds;
}

Mesh Model::Bake() const {
    Mesh baked;
    ForEachPiece({}, [&](const Mesh& mesh, const Affine& placement) { baked.Append(mesh, placement); });
    // Colors reads the model, so it must not be called without one.
    const ColorSlots chosen = model ? Colors() : ColorSlots{};
    for (Vertex& vertex : baked.vertices) {
        vertex.color = ColorOf(vertex, chosen) * material.color;
        // The colour is final now, and without a slot no later choice of named colours applies to
        // it.
        vertex.slot = -1;
    }
    return baked;
}

void Model::DrawOutline(DrawList& list, Color color, float width) const {
    ForEachPiece(Tilt(list.GetView()), [&](const Mesh& mesh, const Affine& placement) {
        list.AddOutline(mesh, placement, color, width);
    });
}

void Model::OnEnable() {
    linked = false;
    // Coming and going both change what the scenery holds, so both forget the recorded version and
    // announce it.
    OnDisable();
}

void Model::OnDisable() {
    if (still) {
        stillVersion.reset();
        SceneryChanged();
    }
}

bool Model::IsShown(const ModelAsset::Piece& candidate) const {
    // `hide` wins over everything else. After that a given `piece` is shown even if the model
    // hides it by default, and `show` matters only when no `piece` is given.
    if (candidate.shapes.empty() || hide.Contains(candidate.name)) {
        return false;
    }
    return piece.empty() ? !candidate.hidden || show.Contains(candidate.name) : piece == candidate.name;
}

void Model::Link() const {
    if (std::exchange(linked, true)) {
        return;
    }
    bones.clear();
    for (std::size_t i = 0; model && i < model->Pieces().size(); ++i) {
        const std::string& bone = model->Pieces()[i].bone;
        bones.emplace_back(bone.empty() ? nullptr : (skeleton ? skeleton.Get() : transform)->Find(bone));
    }
    // The search starts at the parent, so a model does not find itself and the walks along `above`
    // come to an end.
    above = transform->Parent() ? transform->Parent()->entity->GetInParent<Model>() : nullptr;
    lean = entity->GetInParent<Lean>();
}

Affine Model::Tilt(const View& view) const {
    Link();
    return lean && lean->IsEnabled() ? lean->Tilt(view) : Affine{};
}

ColorSlots Model::Colors() const {
    const std::vector<std::string>& names = model->ColorNames();
    slots.assign(names.size(), std::nullopt);
    for (const Model* source = this; source; source = source->above.Get()) {
        // Brings `above` up to date before the loop follows it.
        source->Link();
        for (const auto& [name, paint] : source->colors) {
            const auto slot = std::ranges::find(names, name) - names.begin();
            // A slot that is filled stays as it is: if this model paints `team` red and one above
            // paints it blue, red holds.
            if (slot < std::ssize(names) && !slots[slot]) {
                slots[slot] = paint.Middle();
            }
        }
    }
    return slots;
}

bool Model::IsUntouched() const {
    const bool plain = material.color == kWhite && material.glow == 0.0f && material.blend == Blend::opaque &&
                       !material.texture && !ChoosesColors();
    // Until AddScenery has recorded a version, the present one is compared with itself, so only
    // the paint can count as a change.
    return plain && stillVersion.value_or(transform->Version()) == transform->Version();
}

bool Model::ChoosesColors() const {
    for (const Model* source = this; source; source = source->above.Get()) {
        source->Link();
        // Colors walks the whole chain itself, so the first model with any colours is enough to
        // settle the answer.
        if (!source->colors.empty()) {
            // Some may name none of this model's colours.
            return std::ranges::any_of(Colors(), &std::optional<Color>::has_value);
        }
    }
    return false;
}

void Model::StopBeingStill() {
    if (std::exchange(still, false)) {
        SceneryChanged();
    }
}

// The whole colour is animated, alpha included, so a Fade running at the same time writes to the
// same alpha.
Tween ModelTweens::Tint(Color to, Seconds duration) const {
    return Property([](Model& model) { return model.material.color; },
                    [](Model& model, Color value) { model.material.color = value; }, to, duration);
}

Tween ModelTweens::Fade(float to, Seconds duration) const {
    return Property([](Model& model) { return model.material.color.a; },
                    [](Model& model, float value) { model.material.color.a = value; }, to, duration);
}

// Draw adds the scroll to a copy of the material, so this offset and the scroll add up without
// disturbing each other.
Tween ModelTweens::Offset(Vec2 to, Seconds duration) const {
    return Property([](Model& model) { return model.material.offset; },
                    [](Model& model, Vec2 value) { model.material.offset = value; }, to, duration);
}

}  // namespace tolvane::engine
