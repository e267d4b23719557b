/*
 * Shows one model on a turntable that spins by itself until a finger takes hold of it. LoadData
 * fits a new model to the stage and restarts the spin, and Update turns it each frame while
 * touched is false. ItemTouchControll reaches the stage through the static init, so a preview must
 * have been created before a drag arrives. A drag runs StartRotarion, Rotate and ResetRotation in
 * that order.
 */
#include "game/ui/menu/inventory/ItemPreview.h"

namespace tolvane {
namespace {

const RegisterComponents<ItemPreview, ItemTouchControll> registered;

constexpr Vec3 kRestAngles{-90.0f, 0.0f, 0.0f};
constexpr Seconds kResetTime = 2s;

}  // namespace

void ItemPreview::Describe(Fields& fields) {
    fields.Required("turntable", turntable);
    fields.Required("meshFilter", meshFilter);
    fields.Required("meshRend", meshRend);
    fields.Optional("speed", speed);
}

void ItemPreview::LoadData(Asset<ModelAsset> mesh, const Material& mat) {
    entity->SetActive(true);
    meshFilter->SetModel(mesh);
    meshRend->material = mat;
    active = true;

    // Every model starts face on, turns about its middle, and fills a ball one unit across.
    tw.Kill();
    touched = false;
    turntable->SetLocalEulerAngles(kRestAngles);
    const Bounds bounds = mesh->WholeMesh().bounds;
    // The bounding box's diagonal becomes one unit: a diagonal of 4 gives a scale of 0.25.
    const float scale = 1.0f / bounds.Size().Length();
    Transform& model = *meshFilter->transform;
    model.SetLocalScale(kOne * scale);
    model.SetLocalPosition(model.LocalRotation() * bounds.Center() * -scale);
}

void ItemPreview::Update() {
    if (active && !touched) {
        const Quat spin = Quat::AngleAxis(speed * Clock::Delta(), kUp);
        // The spin multiplies from the left, so it turns about the parent's upright axis and not
        // the tilted turntable's own.
        turntable->SetLocalRotation((spin * turntable->LocalRotation()).Normalized());
    }
}

void ItemPreview::StartRotarion() {
    tw.Kill();
    touched = true;
}

void ItemPreview::Rotate(Vec2 delta) {
    const Quat turn = Quat::AngleAxis(delta.y, kRight) * Quat::AngleAxis(-delta.x, kUp);
    turntable->SetRotation((turn * turntable->Rotation()).Normalized());
}

void ItemPreview::ResetRotation() {
    tw.Kill();
    // touched stays set until the turn back ends, so Update does not spin against the tween.
    tw = Animate(turntable).LocalRotate(Quat::Euler(kRestAngles), kResetTime).OnComplete([this] {
        touched = false;
    });
}

void ItemTouchControll::OnDragBegin(const Pointer& /*pointer*/) {
    ItemPreview::init->StartRotarion();
}

void ItemTouchControll::OnDrag(const Pointer& pointer) {
    ItemPreview::init->Rotate(pointer.delta);
}

void ItemTouchControll::OnDragEnd(const Pointer& /*pointer*/) {
    ItemPreview::init->ResetRotation();
}

}  // namespace tolvane
