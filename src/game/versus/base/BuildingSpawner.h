#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/widgets/Widgets.h"
#include "game/core/data/BuildingSO.h"

namespace tolvane {

class BaseWindow;
class BuildingData;

/// A card of the base editor's strip. A tap buys one of its building, and a drag onto the ground places one.
class BuildingSpawner final : public Component, public TapHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void LoadItems(Ref<BaseWindow> bW, const BuildingSO& so);
    /// Shows how many the player owns, or else the price. It listens to spending, whatever the sum.
    void UpdateCount(int spent = 0);
    void AddBuilding();
    /// Does not save.
    void SpendBuilding();
    BuildingSO::BuildingType GetBuildinhgType() const { return _buildingSO->myType; }
    /// Takes back the object that is being placed, if there is one.
    void CancelPlacement();

private:
    void Update() override;
    void OnTap(const Pointer& pointer) override;
    void OnPressed(bool pressed) override;
    bool PrefersDrag(Vec2 direction) const override;
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;

    void BeginPlacement(Vec2 finger);
    void Carry(Vec2 finger);
    void FinishPlacement();
    static void StandUp(Ref<Animator> animator);

    Ref<Image> iconImg;
    Ref<Text> infoTmp;
    Ref<Text> nameTmp;
    Ref<Entity> ownedLook;  ///< Shown while there is one to place.
    Asset<AudioClip> buySound;
    Asset<AudioClip> deniedSound;
    Asset<AudioClip> placeSound;

    Ref<BaseWindow> _baseWindow;
    const BuildingSO* _buildingSO = nullptr;
    int countHave = 0;  ///< Owned and not yet placed.
    int typeBuilding = 0;
    bool canBuild = false;
    Ref<BuildingData> _objData;           ///< What the drag is placing.
    std::optional<Vec3> _lastAwaiblePos;  ///< The last free spot that it passed.
};

}  // namespace tolvane
