/*
 * Runs one card of the strip, which sells a building on a tap and places an owned one on a drag. A
 * drag passes through OnDragBegin, which decides whether it may build, OnDrag, which creates the
 * object over the ground and carries it, and OnDragEnd, which keeps it or takes it back. The
 * object in hand is _objData, null whenever nothing is being placed. The owned count drops only
 * when a placement is finished, so a cancelled drag costs nothing.
 */
#include "game/versus/base/BuildingSpawner.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/MsgUI.h"
#include "game/versus/base/BaseWindow.h"
#include "game/versus/base/BuildingData.h"

namespace tolvane {
namespace {

const RegisterComponents<BuildingSpawner> registered;

constexpr float kUnaffordableAlpha = 0.5f;
constexpr float kPressedScale = 0.94f;
constexpr Vec3 kAheadOfFinger{0.0f, 0.0f, 3.0f};
constexpr int kToppledPose = 3;  ///< A unit that is put down falls over and picks himself up.
constexpr auto kToppledTime = 700ms;

List<ItemData>& OwnedBuildings() {
    return GameData::init->playerData.myBuildings;
}

/// Null when the player owns none.
ItemData* FindOwned(int id) {
    const auto found = std::ranges::find(OwnedBuildings(), id, &ItemData::id);
    // The pointer leads into the list itself, so it must not be kept once an entry is added or
    // removed.
    return found == OwnedBuildings().end() ? nullptr : &*found;
}

bool CanAfford(const BuildingSO& entry) {
    const PlayerData& record = GameData::init->playerData;
    // A gold price above zero makes this a gold item and its money price is ignored. PriceText and
    // OnTap choose the currency by the same rule.
    return entry.priceGold > 0 ? record.playerGold >= entry.priceGold
                               : record.playerMoney >= entry.priceMoney;
}

std::string PriceText(const BuildingSO& entry) {
    return entry.priceGold > 0 ? Concat("<sprite=12>", entry.priceGold)
                               : Concat("<sprite=8>", entry.priceMoney);
}

}  // namespace

void BuildingSpawner::Describe(Fields& fields) {
    fields.Required("iconImg", iconImg);
    fields.Required("infoTmp", infoTmp);
    fields.Required("nameTmp", nameTmp);
    fields.Required("ownedLook", ownedLook);
    fields.Optional("buySound", buySound);
    fields.Optional("deniedSound", deniedSound);
    fields.Optional("placeSound", placeSound);
}

void BuildingSpawner::LoadItems(Ref<BaseWindow> bW, const BuildingSO& so) {
    _baseWindow = bW;
    // Only the address is kept, so the entry has to outlive the card.
    _buildingSO = &so;
    typeBuilding = BuildingData::KindOf(so);
    entity->name = Concat("Card", so.id);
    iconImg->SetPicture(so.icon);
    nameTmp->Set(so.nameObj.Text());
    UpdateCount();
    // Spending on anything can put this card's price out of reach, so the card refreshes after
    // both currencies.
    GameData::init->e_SpendGold.Subscribe(this, &BuildingSpawner::UpdateCount);
    GameData::init->e_SpendMoney.Subscribe(this, &BuildingSpawner::UpdateCount);
}

void BuildingSpawner::UpdateCount(int /*spent*/) {
    const ItemData* owned = FindOwned(_buildingSO->id);
    countHave = owned ? owned->count : 0;
    infoTmp->Set(countHave > 0 ? Concat("x", countHave) : PriceText(*_buildingSO));
    // Owned buildings show in full whatever the purse holds. With none owned, a price of 200
    // against 150 in hand fades the text to half.
    infoTmp->SetAlpha(countHave > 0 || CanAfford(*_buildingSO) ? 1.0f : kUnaffordableAlpha);
    ownedLook->SetActive(countHave > 0);
}

void BuildingSpawner::AddBuilding() {
    if (ItemData* owned = FindOwned(_buildingSO->id)) {
        ++owned->count;
    } else {
        OwnedBuildings().push_back({.id = _buildingSO->id, .progress = 1.0f, .count = 1});
    }
    GameData::init->SaveData();
}

void BuildingSpawner::SpendBuilding() {
    ItemData* owned = FindOwned(_buildingSO->id);
    // A count of 2 drops to 1 and the entry stays; a count of 1 drops to 0 and the entry goes. The
    // pointer less the start of the list gives its index.
    if (owned && --owned->count < 1) {
        OwnedBuildings().RemoveAt(owned - OwnedBuildings().data());
    }
}

void BuildingSpawner::OnTap(const Pointer& /*pointer*/) {
    // While one is waiting to be placed a tap buys nothing, so a stray touch doesn't spend.
    if (countHave > 0) {
        return;
    }
    // The building is handed over only when the payment reports success.
    const auto paid = [this](bool success) {
        if (success) {
            AddBuilding();
            UpdateCount();
        }
    };
    const bool bought = _buildingSO->priceGold > 0
                            ? GameData::init->SpendGold(paid, _buildingSO->priceGold)
                            : GameData::init->SpendMoney(paid, _buildingSO->priceMoney);
    Audio::Play(bought ? buySound : deniedSound);
}

void BuildingSpawner::OnPressed(bool pressed) {
    transform->SetLocalScale(kOne * (pressed ? kPressedScale : 1.0f));
}

/// Sideways drags scroll the strip. One that aims at a far corner of the base still has to lift the card.
bool BuildingSpawner::PrefersDrag(Vec2 direction) const {
    // An upward part over half the sideways one lifts the card: (3, 2) gives 4 > 3 and lifts,
    // while (2, 1) gives 2 > 2 and scrolls. A downward drag never lifts.
    return countHave > 0 && 2 * direction.y > std::abs(direction.x);
}

void BuildingSpawner::OnDragBegin(const Pointer& /*pointer*/) {
    // Cleared before the checks, so a refused drag can't go on with the permission of the one
    // before it.
    canBuild = false;
    if (countHave <= 0 || _baseWindow->searching || !BaseWindow::cBase) {
        return;
    }
    canBuild = BaseWindow::HasRoomFor(typeBuilding);
    if (canBuild) {
        _baseWindow->SelectedObject(this);
    } else if (MsgUI::init) {
        MsgUI::init->ActivateMsg("Update base for more buildings!");
    }
}

void BuildingSpawner::OnDrag(const Pointer& pointer) {
    if (!canBuild || _baseWindow->searching) {
        return;
    }
    if (Interface::WidgetAt(pointer.position)) {
        // Over a widget the object is taken back, but canBuild stays true, so a finger that
        // returns to the ground gets a new one.
        CancelPlacement();
        return;
    }
    if (!_objData) {
        BeginPlacement(pointer.position);
    }
    // Tested again because BeginPlacement leaves it null when there is no ground under the finger
    // or no room left.
    if (_objData) {
        Carry(pointer.position);
    }
}

void BuildingSpawner::BeginPlacement(Vec2 finger) {
    const std::optional<Vec3> ground = _baseWindow->GroundUnder(finger);
    // A second card may have taken the last place since this drag began.
    if (ground && BaseWindow::HasRoomFor(typeBuilding)) {
        _objData = BuildingData::Create(*_buildingSO, *ground + kAheadOfFinger);
        // Forgets the free spot of an object that this card placed or took back earlier, so the
        // new one can't be put there.
        _lastAwaiblePos.reset();
        _baseWindow->AddObj(_objData);
    }
}

void BuildingSpawner::Carry(Vec2 finger) {
    const Vec3 point = _baseWindow->CarryPoint(finger);
    const bool free = _baseWindow->AvaliblePosition(_objData, point);
    if (free) {
        _lastAwaiblePos = point;
    }
    // Create gave the outline the blocked colour, so showing it marks a taken spot.
    // FinishPlacement reads the same flag.
    _objData->outline->SetEnabled(!free);
    _objData->transform->SetPosition(point);
}

void BuildingSpawner::Update() {
    const List<Touch>& touches = Input::Touches();
    if (_objData && !_baseWindow->searching && touches.Count() == 2) {
        // A second finger turns the object to face it while the first goes on carrying.
        _objData->transform->SetEulerAngles(kUp * _baseWindow->HeadingTo(*_objData, touches[1].position));
    }
}

void BuildingSpawner::OnDragEnd(const Pointer& /*pointer*/) {
    // An object that never passed a free spot has nowhere to go, so it is taken back.
    if (_objData && _lastAwaiblePos && !_baseWindow->searching) {
        FinishPlacement();
    } else {
        CancelPlacement();
    }
    // Runs for refused drags as well, so the window gets this call at the end of each drag.
    _baseWindow->DeselectObject(this);
}

void BuildingSpawner::FinishPlacement() {
    // Emptying _objData first makes the object part of the base: Update stops turning it and a
    // later CancelPlacement can't remove it.
    const Ref<BuildingData> placed = std::exchange(_objData, nullptr);
    SpendBuilding();
    UpdateCount();
    // A visible outline means that the finger let go over a taken spot, so the object slides back
    // to the last free one.
    if (placed->outline->IsEnabled()) {
        placed->SlideTo(*_lastAwaiblePos);
        placed->outline->SetEnabled(false);
    }
    if (const Ref<Animator> animator = placed->entity->GetInChildren<Animator>()) {
        animator->SetInt("Die", kToppledPose);
        StandUp(animator);
    }
    Audio::Play(placeSound);
}

/// The unit is the owner of the wait, because he outlives the card when the editor closes.
void BuildingSpawner::StandUp(Ref<Animator> animator) {
    // The pose is held for 700 ms and then returns to 0, which lets the unit get up.
    Sequence(animator.Get()).AppendInterval(kToppledTime).AppendCallback([animator] {
        animator->SetInt("Die", 0);
    });
}

void BuildingSpawner::CancelPlacement() {
    // The exchange leaves null behind, so a repeated call, or one without a placement, does
    // nothing.
    if (const Ref<BuildingData> unwanted = std::exchange(_objData, nullptr)) {
        _baseWindow->RemObj(unwanted);
        unwanted->entity->Destroy();
    }
}

}  // namespace tolvane
