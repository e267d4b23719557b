/*
 * Runs the player's base: it deals the building cards, creates the stored layout as objects,
 * handles selection and upgrades, and uploads the result. Open starts GenerateBase, which waits
 * for the connection and then either uploads a new record or calls Build. From then on
 * myActiveObjects is the working copy, which VersusData turns back into data for SaveBase. Build
 * has to come before HasRoomFor and upgrades, because both read cBase. Changes to the layout go
 * through MarkModified, or SaveBase would skip them.
 */
#include "game/versus/base/BaseWindow.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/map/GeneratePath.h"
#include "game/ui/menu/map/MapUI.h"
#include "game/versus/Game_Services.h"
#include "game/versus/base/BuildingData.h"
#include "game/versus/base/BuildingSpawner.h"
#include "game/versus/base/BuildingsSwitcher.h"
#include "game/versus/lists/ListWindow.h"
#include "game/versus/match/SearchingPanelUI.h"

namespace tolvane {
namespace {

const RegisterComponents<BaseWindow> registered;

constexpr auto kConnectionPollTime = 200ms;
constexpr int kPollsPerAttempt = 20;
constexpr auto kAttemptTime = 2000ms;
constexpr int kRatingPerReward = 50;
constexpr float kUpgradePuffScale = 5.0f;
constexpr auto kPuffLifetime = 4s;

PlayerData& Record() {
    return GameData::init->playerData;
}

Game_Services& Gateway() {
    return *GameData::init->gameServices;
}

/// The level of a main building.
int LevelOf(const BuildingSO& entry) {
    // Ids of main buildings run on from kMainBuildingID, so the id one above it is level 1 and the
    // next id is the next level.
    return entry.id - BuildingSO::kMainBuildingID;
}

/// Null beyond the last level.
const BaseSO* NextMainBuilding() {
    // Also null before a base is built, which makes CanUpgrade false until then.
    return BaseWindow::cBase ? GameData::init->items->GetBildingByID<BaseSO>(BaseWindow::cBase->id + 1)
                             : nullptr;
}

/// The best main building that is not above this level.
const BaseSO* MainBuildingUpTo(int level) {
    const ItemsData& items = *GameData::init->items;
    const auto* best = items.GetBildingByID<BaseSO>(BuildingSO::kMainBuildingID + 1);
    // Climbs one id at a time and stops at the first gap. With five levels in the catalogue, a
    // request for 7 gives level 5, and a request for 0 gives level 1.
    while (LevelOf(*best) < level && items.GetBildingByID<BaseSO>(best->id + 1)) {
        best = items.GetBildingByID<BaseSO>(best->id + 1);
    }
    return best;
}

}  // namespace

void BaseWindow::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("bSwitcher", bSwitcher);
    fields.Required("generatePath", generatePath);
    fields.Required("camMap", camMap);
    fields.Required("camBase", camBase);
    fields.Required("baseZone", baseZone);
    fields.Required("camLookTr", camLookTr);
    fields.Required("searchingPanel", searchingPanel);
    fields.Required("w8Win", w8Win);
    fields.Required("w8InfoTmp", w8InfoTmp);
    fields.Required("pS", pS);
    fields.Required("spawnerObj", spawnerObj);
    fields.Required("spawnerRoot", spawnerRoot);
    fields.Required("baseUI", baseUI);
    fields.Required("markRank", markRank);
    fields.Required("markHistory", markHistory);
    fields.Required("myLayerRay", myLayerRay);
    fields.Required("cam", cam);
    fields.Required("rootTr", rootTr);
    fields.Required("baseRootTr", baseRootTr);
    fields.Required("destroyTr", destroyTr);
    fields.Optional("offset", offset);
    fields.Optional("zoomSpeed", zoomSpeed);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("selectSound", selectSound);
    fields.Optional("dropSound", dropSound);
    fields.Optional("trashSound", trashSound);
    fields.Optional("upgradeSound", upgradeSound);
}

void BaseWindow::OnCreate() {
    // cBase belongs to the class, so without this it would still point to the building of an
    // earlier window.
    basesCount = {};
    cBase = nullptr;
    Window::OnCreate();
}

void BaseWindow::OnStart() {
    const Bounds zone = baseZone->WorldBounds();
    minX = zone.min.x;
    maxX = zone.max.x;
    minZ = zone.min.z;
    maxZ = zone.max.z;
    ResetCamera();
    searchingPanel->Activate(this);
}

/// What was placed is gone from the player's stock by now, so the layout must not be left behind.
void BaseWindow::OnAppPause(bool paused) {
    if (paused && !objectGrabbed && !carrying) {
        SaveBase();
    }
}

void BaseWindow::Activate(Done res, bool value) {
    // Set before Open, because the building task passes it to ShowObjects.
    active = value;
    if (value) {
        Open();
    } else {
        Close();
    }
    entity->SetActive(value);
    if (res) {
        res();
    }
}

void BaseWindow::SwitchCam(int baseSelected) {
    camMap->entity->SetActive(baseSelected == 0);
    camBase->entity->SetActive(baseSelected != 0);
}

void BaseWindow::Open() {
    DealCards();
    ResetCamera();
    // Below this level the cards are dealt and the notice is shown, but no layout is built.
    if (Record().playerLevel < kOpeningLevel) {
        ShowWaiting(Localize("openBase"));
        return;
    }
    // Objects from an earlier opening are just shown again. The check on firstBuild keeps a second
    // task from starting while the first still waits for the connection.
    if (!myActiveObjects.empty()) {
        ShowObjects(true);
    } else if (!firstBuild.IsRunning()) {
        firstBuild = GenerateBase();
        bSwitcher->Activate(this);
    }
    generatePath->ActivateBase();
    CheckRank();
    markHistory->SetActive(CheckHistory());
}

void BaseWindow::Close() {
    ResetCamera();
    // Deselecting drops a building that is being carried, and ClearCards cancels a placement. Both
    // come before SaveBase, so the upload has the layout with nothing in hand.
    SelectBuilding(nullptr);
    ClearCards();
    SaveBase();
    ShowObjects(false);
    generatePath->HideBase();
}

void BaseWindow::DealCards() {
    ClearCards();
    for (const Asset<BuildingSO>& entry : GameData::init->items->buildings) {
        // Main buildings get no card, as they change through upgrades.
        if (entry->id < BuildingSO::kMainBuildingID) {
            myObjBtns.push_back(spawnerObj.Spawn(spawnerRoot->transform));
            myObjBtns.back()->LoadItems(this, *entry);
        }
    }
}

void BaseWindow::ClearCards() {
    // The member is emptied before the loop, so whatever CancelPlacement sets off cannot disturb
    // the list being walked.
    for (const Ref<BuildingSpawner>& card : std::exchange(myObjBtns, {})) {
        card->CancelPlacement();
        card->entity->Destroy();
    }
    // Reset here so that a grab does not outlive its card and hold back the save in OnAppPause.
    objectGrabbed = false;
}

void BaseWindow::SortingBuildings(int id) {
    for (const Ref<BuildingSpawner>& card : myObjBtns) {
        // Filter 0 shows every card. Other filters are the type plus one, so 1 shows the type with
        // value 0.
        card->entity->SetActive(id == 0 || static_cast<int>(card->GetBuildinhgType()) + 1 == id);
    }
}

void BaseWindow::ShowObjects(bool shown) {
    for (const Ref<BuildingData>& obj : myActiveObjects) {
        obj->entity->SetActive(shown);
    }
}

void BaseWindow::ShowWaiting(std::string_view text) {
    w8Win->SetActive(true);
    w8InfoTmp->Set(text);
}

Task BaseWindow::GenerateBase() {
    // Polls every 200 ms. After each twentieth poll, about 4 s, it calls Activate again and waits
    // 2 s more. Counting from 1 keeps that from happening on the very first poll.
    for (int polls = 1; !Gateway().connected; ++polls) {
        ShowWaiting("Connecting...");
        co_await Wait(kConnectionPollTime);
        if (polls % kPollsPerAttempt == 0) {
            Gateway().Activate();
            co_await Wait(kAttemptTime);
        }
    }
    // AddObj counts each object again as Build places it, so the counts must start from zero.
    basesCount = {};
    w8Win->SetActive(false);
    const List<PlayerBuilding>& layout = Game_Services::LocalUser()->playerData().pB;
    if (layout.empty()) {
        CreateNewBase();
    } else {
        Build(layout);
    }
}

void BaseWindow::CreateNewBase() {
    Log::Error("Create New Base");
    const auto uploaded = [this](bool success) {
        if (success) {
            Log::Error("Create New Save");
            // The window may have been closed during the upload. In that case, or after a failure,
            // myActiveObjects is still empty, so the next opening starts GenerateBase again.
            if (active) {
                Open();
            }
        }
    };
    Gateway().UpdatePlayerData(this, uploaded, NetworkData{});
}

/// A failed upload or a reinstall makes the layout and the player's record disagree about the main building.
/// Either was paid for, so the higher holds.
void BaseWindow::Build(const List<PlayerBuilding>& layout) {
    const ItemsData& items = *GameData::init->items;
    // Used when the layout holds no main building. Its id 0 has no effect, since Place takes just
    // the pose from it and the entry from cBase.
    PlayerBuilding main(0, NetworkData::kMainBuildingPosition, kZero);
    int level = Record().playerBaseLvl;
    for (const PlayerBuilding& stored : layout) {
        if (const auto* entry = items.GetBildingByID<BaseSO>(stored.bID)) {
            main = stored;
            level = std::max(level, LevelOf(*entry));
        }
    }
    cBase = MainBuildingUpTo(level);
    // exchange stores the new level and returns the old one, so the save happens just when they
    // differ. A record at 2 with a layout at 3 is raised to 3 and saved.
    if (std::exchange(Record().playerBaseLvl, LevelOf(*cBase)) != LevelOf(*cBase)) {
        GameData::init->SaveData();
    }
    // Placed first, so that it gets index 0 of myActiveObjects, where ReplaceMainBuilding expects
    // it.
    Place(*cBase, main);

    for (const PlayerBuilding& stored : layout) {
        const BuildingSO* entry = items.GetBildingByID(stored.bID);
        if (!entry) {
            Log::Error("Error Building Find");
        } else if (entry->id < BuildingSO::kMainBuildingID) {
            Place(*entry, stored);
        }
    }
    // The task can end after the window was closed, and then the new objects must stay hidden.
    ShowObjects(active);
}

void BaseWindow::Place(const BuildingSO& entry, const PlayerBuilding& stored) {
    const Ref<BuildingData> obj = BuildingData::Create(entry, &entry == cBase ? baseRootTr : rootTr);
    AddObj(obj);
    // The stored pose is local to the parent, so it is set after AddObj has changed the parent.
    obj->transform->SetLocalPose(stored.bPos, Quat::Euler(stored.bRot));
}

NetworkData BaseWindow::VersusData() const {
    NetworkData data;
    for (const ItemData& slot : Record().equiedItems) {
        // Slots are told apart by position, so an empty one is sent as -1 and not left out.
        data.eI.push_back(slot.IsEmpty() ? -1 : slot.id);
    }
    data.pS.assign(Record().playerSkills.begin(), Record().playerSkills.end());
    // Removes any buildings that a default NetworkData starts with, leaving the placed objects
    // alone in the list.
    data.pB.clear();
    for (const Ref<BuildingData>& obj : myActiveObjects) {
        obj->Settle();
        data.pB.emplace_back(obj->buildingSO->id, obj->transform->LocalPosition(),
                             obj->transform->LocalEulerAngles());
    }
    return data;
}

void BaseWindow::SaveBase() {
    if (!modified) {
        return;
    }
    // The edit count is captured at sending. If it was 5 then and is 6 when the answer comes, the
    // layout has changed meanwhile, so modified stays true and the next save sends it.
    const auto uploaded = [this, editsSent = edits](bool success) {
        Log::Error("Saved Network Data ", success ? "Succsessfull" : "Error");
        if (success && edits == editsSent) {
            modified = false;
        }
    };
    Gateway().UpdatePlayerData(this, uploaded, VersusData());
}

void BaseWindow::MarkModified() {
    modified = true;
    // A counter is needed beside the flag: the flag alone could not tell an edit made during an
    // upload from one made before it.
    ++edits;
}

void BaseWindow::AddObj(Ref<BuildingData> obj) {
    // This also runs for objects restored by Build, so a freshly loaded base counts as modified
    // and is uploaded by the next save.
    MarkModified();
    obj->transform->SetParent(rootTr);
    ++basesCount.at(BuildingData::KindOf(*obj->buildingSO));
    myActiveObjects.push_back(obj);
}

void BaseWindow::RemObj(Ref<BuildingData> obj) {
    MarkModified();
    --basesCount.at(BuildingData::KindOf(*obj->buildingSO));
    myActiveObjects.Remove(obj);
}

bool BaseWindow::HasRoomFor(int kind) {
    // The order must match the indices that BuildingData::KindOf gives. cBase is dereferenced, so
    // a base must have been built. A limit of 3 admits a third building but not a fourth.
    const std::array limits{cBase->allyAwaliable, cBase->mineAwaliable, cBase->buildingAwaliable};
    return basesCount.at(kind) < limits.at(kind);
}

bool BaseWindow::AvaliblePosition(Ref<BuildingData> obj, Vec3 point) const {
    return std::ranges::none_of(myActiveObjects, [&](const Ref<BuildingData>& other) {
        // Two buildings may touch but not overlap: radii 1 and 2 need a distance of at least 3.
        // The object itself is left out, or it would block its own spot.
        const float room = obj->buildingSO->radius + other->buildingSO->radius;
        return other != obj && Distance(other->transform->Position(), point) < room;
    });
}

void BaseWindow::SelectedObject(Ref<BuildingSpawner> /*card*/) {
    objectGrabbed = true;
    // Taking a card ends the selection, which also drops a building that is being carried.
    SelectBuilding(nullptr);
}

void BaseWindow::DeselectObject(Ref<BuildingSpawner> /*card*/) {
    objectGrabbed = false;
}

void BaseWindow::SelectBuilding(Ref<BuildingData> bD) {
    if (carrying) {
        Drop();
    }
    // The old outline goes off before the new highlight, so choosing the same building twice does
    // not leave it dark.
    if (selectedBuildingData) {
        selectedBuildingData->outline->SetEnabled(false);
    }
    selectedBuildingData = bD;
    if (!bD) {
        baseUI->Unload();
        return;
    }
    bD->Highlight(BuildingData::kSelectedColor);
    baseUI->Load(this, *bD->buildingSO, bD->mainBuilding, spawnerRoot->Parent()->Width());
    Audio::Play(selectSound);
    if (bD->mainBuilding) {
        // The camera's target moves midway between initStartPos and the main building but keeps
        // its own height.
        const Vec3 halfWay = Lerp(initStartPos, bD->transform->Position(), 0.5f);
        camLookTr->SetPosition(halfWay.WithY(camLookTr->Position().y));
    }
}

bool BaseWindow::CanUpgrade() {
    return NextMainBuilding() != nullptr;
}

void BaseWindow::UpdateBase() {
    const BaseSO* next = NextMainBuilding();
    if (!next) {
        Log::Error("Error Get Building Data");
        return;
    }
    // The level and the building change in this callback, so a refused payment leaves both as they
    // were.
    const auto paid = [this, next](bool success) {
        if (success) {
            Record().playerBaseLvl = LevelOf(*next);
            ReplaceMainBuilding(*next);
        }
    };
    // The price of an upgrade is stored with the current level, not with the next one.
    GameData::init->SpendGold(paid, cBase->priceGold);
}

void BaseWindow::ReplaceMainBuilding(const BaseSO& next) {
    const Ref<BuildingData> old = myActiveObjects[0];
    // This refers into the old object, so that entity is destroyed after the new building and the
    // puff have used its pose.
    const Transform& place = *old->transform;
    cBase = &next;
    // Replaced in its slot without AddObj: one main building takes the place of another, so index
    // 0 and basesCount both hold.
    myActiveObjects[0] = BuildingData::Create(next, {place.Position(), place.Rotation(), place.Parent()});
    Puff(place.Position(), kUpgradePuffScale);
    Audio::Play(upgradeSound);
    old->entity->Destroy();
    MarkModified();
    // The card must not go on offering the old price.
    if (selectedBuildingData == old) {
        SelectBuilding(myActiveObjects[0]);
    }
}

void BaseWindow::Puff(Vec3 position, float scale) const {
    const Ref<Entity> effect = pS.Spawn(position);
    effect->transform->SetLocalScale(kOne * scale);
    effect->Destroy(kPuffLifetime);
}

void BaseWindow::CheckRank() {
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    const auto& taken = Record().rRews;
    // One reward per 50 points of rating, capped by the length of the list: 120 earns two, and a
    // negative rating earns none.
    const int earned = player ? std::clamp<int>(player->rating() / kRatingPerReward, 0, taken.size()) : 0;
    // An entry below 1 is a reward not yet taken. Just the earned part of the list is searched, so
    // rewards still out of reach do not light the mark.
    markRank->SetActive(std::any_of(taken.begin(), taken.begin() + earned, [](int got) { return got < 1; }));
}

bool BaseWindow::CheckHistory() {
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    // The null check comes first because the player is dereferenced; with no local user the mark
    // stays off.
    return player && ListWindow::HasUnseenFights(*player);
}

}  // namespace tolvane
