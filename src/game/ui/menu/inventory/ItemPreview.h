#pragma once

#include "engine/models/Model.h"
#include "engine/widgets/Pointer.h"
#include "game/Game.h"

namespace tolvane {

/// The stage on which the item panel's model turns, by itself or under a finger.
class ItemPreview final : public Component {
public:
    static inline Ref<ItemPreview> init;

    void Describe(Fields& fields) override;

    void LoadData(Asset<ModelAsset> mesh, const Material& mat);
    /// A finger takes hold of the model.
    void StartRotarion();
    /// By a degree for each pixel that the finger has moved.
    void Rotate(Vec2 delta);
    /// Eases the model back, and then lets it spin again.
    void ResetRotation();

private:
    void OnCreate() override { init = this; }
    void Update() override;

    Ref<Transform> turntable;
    // What takes the shape and what takes the material: one model under the turntable is both.
    Ref<Model> meshFilter;
    Ref<Model> meshRend;
    float speed = 20.0f;  ///< Degrees a second.

    bool active = false;  ///< It has a model.
    bool touched = false;
    Tween tw;
};

/// Hands the drags on its widget to the preview.
class ItemTouchControll final : public Component, public DragHandler {
private:
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;
};

}  // namespace tolvane
