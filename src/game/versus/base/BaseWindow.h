#pragma once

#include <array>

#include "engine/camera/RigCamera.h"
#include "engine/input/Input.h"
#include "engine/models/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/text/Text.h"
#include "game/core/data/BuildingSO.h"
#include "game/core/data/NetworkData.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class BuildingData;
class BuildingSpawner;
class BuildingsSwitcher;
class GeneratePath;
class MapUI;
class SearchingPanelUI;

/// The menu's tab in which the player builds the base that others fight. BaseWindow.cpp keeps the layout, and
/// BaseWindowTouches.cpp follows the fingers.
class BaseWindow final : public Window {
public:
    static constexpr int kOpeningLevel = 5;
    static constexpr float kGroundHeight = 0.5f;

    /// Placed units, mines and other buildings; the main building is one of the last.
    static inline std::array<int, 3> basesCount{};
    /// The current main building; null until the base is built.
    static inline const BaseSO* cBase = nullptr;

    /// False at the last level.
    static bool CanUpgrade();
    /// Whether the main building allows one more of this kind.
    static bool HasRoomFor(int kind);
    /// Whether there were fights since the history was last shown.
    static bool CheckHistory();

    void Describe(Fields& fields) override;
    void Activate(Done res, bool value) override;

    /// 0 shows the map, and anything else the base.
    void SwitchCam(int baseSelected);
    /// Uploads the layout if it has changed.
    void SaveBase();
    /// Buys the next main building.
    void UpdateBase();
    /// Shows the mark while a rating reward waits to be taken.
    void CheckRank();

    void AddObj(Ref<BuildingData> obj);
    void RemObj(Ref<BuildingData> obj);
    bool AvaliblePosition(Ref<BuildingData> obj, Vec3 point) const;
    void SelectBuilding(Ref<BuildingData> bD);
    void SelectObjectByTouch(Vec3 point);
    /// How much faster the camera pans at its present height.
    float ZoomValue() const;

    // For the cards and their filter.
    void SelectedObject(Ref<BuildingSpawner> card);
    void DeselectObject(Ref<BuildingSpawner> card);
    void SortingBuildings(int id);
    /// Where the ground is under a finger, if it is.
    std::optional<Vec3> GroundUnder(Vec2 finger) const;
    /// Where an object that this finger carries stands: inside the base, and clear of the finger.
    Vec3 CarryPoint(Vec2 finger) const;
    /// The heading, in degrees, from the object to a finger.
    float HeadingTo(const BuildingData& obj, Vec2 finger) const;

    List<Ref<BuildingSpawner>> myObjBtns;
    List<Ref<BuildingData>> myActiveObjects;  ///< The main building is the first.
    Ref<BuildingData> selectedBuildingData;
    bool active = false;
    bool searching = false;      ///< For an opponent; nothing can be edited meanwhile.
    bool objectGrabbed = false;  ///< A card is being dragged.
    bool modified = false;       ///< The layout differs from the one that was last uploaded.

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnAppPause(bool paused) override;

    void Open();
    void Close();
    void DealCards();
    void ClearCards();
    void ShowObjects(bool shown);
    void ShowWaiting(std::string_view text);
    Task GenerateBase();
    void CreateNewBase();
    void Build(const List<PlayerBuilding>& layout);
    void Place(const BuildingSO& entry, const PlayerBuilding& stored);
    NetworkData VersusData() const;
    void ReplaceMainBuilding(const BaseSO& next);
    void MarkModified();
    void Puff(Vec3 position, float scale) const;

    void ResetCamera();
    bool TakesTouches() const;
    void BeginTouch(const Touch& touch);
    bool IsDragging(const Touch& touch) const;
    void HandleSelection(const List<Touch>& touches);
    void Carry(Vec2 finger);
    void Drop();
    void HandleCamera(const List<Touch>& touches);
    void Pinch(const Touch& first, const Touch& second);
    void SettleCamera();

    Ref<BuildingsSwitcher> bSwitcher;
    Ref<GeneratePath> generatePath;
    Ref<RigCamera> camMap;
    Ref<RigCamera> camBase;
    Ref<BoxCollider> baseZone;
    Ref<Transform> camLookTr;  ///< What the base's camera follows.
    Ref<SearchingPanelUI> searchingPanel;
    Ref<Entity> w8Win;
    Ref<Text> w8InfoTmp;
    Template<> pS;  ///< The effect of trashing and upgrading.
    Template<BuildingSpawner> spawnerObj;
    Ref<Widget> spawnerRoot;
    Ref<MapUI> baseUI;
    Ref<Entity> markRank;
    Ref<Entity> markHistory;
    LayerMask myLayerRay;
    Ref<Camera> cam;
    Ref<Transform> rootTr;  ///< The layout's positions are relative to it.
    Ref<Transform> baseRootTr;
    Ref<Transform> destroyTr;  ///< What is dropped here is trashed.
    float offset = 9.0f;  ///< Keeps the camera this far inside the near and far edges, less when it is low.
    float zoomSpeed = 100.0f;  ///< Height a second.
    float moveSpeed = 0.5f;
    Asset<AudioClip> selectSound;
    Asset<AudioClip> dropSound;
    Asset<AudioClip> trashSound;
    Asset<AudioClip> upgradeSound;

    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    Vec3 initStartPos;
    Vec3 newPosition;  ///< Of the camera's point, as this frame works it out.
    float pitch = 90.0f;
    Vec2 lastTouchPosition;          ///< Where the touch began.
    float lastTouchDistance = 0.0f;  ///< Between the fingers of a pinch; 0 while there is none.
    bool touchingGround = false;     ///< The touch began on the ground, not on the interface.
    bool moved = false;              ///< The touch is no longer a tap.
    bool carrying = false;           ///< The selected object follows the finger.
    Vec3 _lastAwaiblePos;
    int edits = 0;  ///< Tells whether the layout changed while an upload was under way.
    Task firstBuild;
};

}  // namespace tolvane
