#pragma once

#include "engine/models/Drawable.h"
#include "engine/models/Lean.h"
#include "engine/models/ModelAsset.h"
#include "engine/models/Texture.h"

namespace tolvane::engine {

class ModelTweens;

/// Shows a model at its entity. A piece whose bone is the name of an entity under this one follows that
/// entity. The colours it is given hold for the Models under it as well, so it need not have a model of its
/// own.
class Model final : public Drawable {
public:
    using Tweens = ModelTweens;

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;
    void AddScenery(std::vector<Prop>& props) override;

    Asset<ModelAsset> GetModel() const { return model; }
    /// Its pieces are shown as the new model has them.
    void SetModel(Asset<ModelAsset> value);

    /// A fault when the model has no such piece.
    void ShowPiece(std::string_view name, bool shown);
    bool IsPieceShown(std::string_view name) const;
    /// Puts `color` in the place of the paint of this name.
    void SetColor(std::string_view name, Color color);
    /// In the place of all the colours it was given.
    void SetColors(Repaints value) { colors = std::move(value); }

    /// In the world. This builds the meshes.
    Bounds WorldBounds() const;
    /// What it shows, in the world and in its present colours.
    Mesh Bake() const;
    void DrawOutline(DrawList& list, Color color, float width) const;

    Material material;
    Vec2 scroll;           ///< Of the texture, a second.
    bool outlined = true;  ///< Whether an Outline on or above its entity takes it in.

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { linked = false; }

    /// Calls `visit(mesh, placement)` for each piece that is shown.
    template <class Visit>
    void ForEachPiece(const Affine& tilt, Visit visit) const;
    bool IsShown(const ModelAsset::Piece& candidate) const;
    /// Finds the bones, and what it takes from the entities above.
    void Link() const;
    Affine Tilt(const View& view) const;
    ColorSlots Colors() const;
    /// Whether it can still be part of the scenery.
    bool IsUntouched() const;
    /// Whether this model or one above it gives any of its named colours.
    bool ChoosesColors() const;
    void StopBeingStill();

    Asset<ModelAsset> model;
    std::string piece;        ///< If given, only this piece is shown, with its pivot at the entity.
    Ref<Transform> skeleton;  ///< Where its bones are looked for, when that is not under its own entity.
    List<std::string> show;
    List<std::string> hide;
    Repaints colors;
    bool still = false;  ///< Merged into the scenery, for as long as it neither moves nor changes.

    std::optional<std::uint32_t> stillVersion;
    mutable bool linked = false;
    mutable std::vector<Ref<Transform>> bones;  ///< By piece.
    mutable Ref<Model> above;
    mutable Ref<Lean> lean;
    mutable std::vector<std::optional<Color>> slots;
};

class ModelTweens : public TweensOf<Model> {
public:
    using TweensOf::TweensOf;

    Tween Tint(Color to, Seconds duration) const;
    Tween Fade(float to, Seconds duration) const;
    Tween Offset(Vec2 to, Seconds duration) const;
};

/// Lists `tint`, `glow`, `blend`, `texture`, `tiling`, `castsShadow` and `onTop`.
void DescribeMaterial(Fields& fields, Material& material);

}  // namespace tolvane::engine
