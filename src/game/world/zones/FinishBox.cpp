/*
 * Picks and hands out the reward of a captured box. GiveContents gets an item and its old and new
 * progress from ChooseReward, shows them in the menu and passes the new value to GameData.
 * `itemToOpen` comes first, and after that each box adds a piece to the item noted in
 * `nextItemToOpen`.
 */
#include "game/world/zones/FinishBox.h"

#include "game/core/data/GameData.h"
#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<FinishBox> registered;

constexpr float kWholeItem = 1.01f;  ///< A little over, so that no rounding leaves it short.
constexpr int kNoItem = -1;

}  // namespace

void FinishBox::Describe(Fields& fields) {
    CaptureBox::Describe(fields);
    fields.Required("capTr", capTr);
    fields.Required("itemToOpen", itemToOpen);
}

void FinishBox::OnStart() {
    CaptureBox::OnStart();
    capTr->SetLocalRotation({});
    // ActivateChest may have run before this, and its marker must then stay on.
    if (!activated) {
        interestArea.active = false;
    }
}

void FinishBox::ActivateChest() {
    activated = true;
    interestArea.active = !collected;
}

void FinishBox::GiveContents() {
    const std::optional<Reward> reward = ChooseReward();
    const ItemSO* item = reward ? GameData::init->items->GetItemByID(reward->id) : nullptr;
    if (!item) {
        Log::Error("No More Items");
        return;
    }
    GUI::inst->NewItemMenu(*item, reward->was, reward->now);
    GameData::init->AddItem(reward->id, reward->now);
}

std::optional<FinishBox::Reward> FinishBox::ChooseReward() const {
    PlayerData& record = GameData::init->playerData;
    const auto progressOf = [&record](int id) {
        const ItemData* owned = record.CheckItem(id);
        return owned ? owned->progress : 0.0f;
    };
    if (const float was = progressOf(itemToOpen); was < 1.0f) {
        // An item at 0.4 goes to 1.41, as progress is not clamped here.
        return Reward{itemToOpen, was, was + kWholeItem};
    }

    // A negative note means that no item is in progress. Any other is kept from box to box.
    if (record.nextItemToOpen < 0) {
        const ItemSO* fresh = record.FindNewItem();
        if (!fresh) {
            return std::nullopt;
        }
        record.nextItemToOpen = fresh->itemID;
    }
    const Settings& settings = *GameData::init->settings;
    const float piece = settings.hardMode ? settings.openPercentHard : settings.openPercentNormal;
    const float was = progressOf(record.nextItemToOpen);
    const Reward reward{record.nextItemToOpen, was, was + piece};
    // With pieces of 0.25, the one that goes from 0.75 to 1 clears the note, and the next box
    // looks for another item.
    if (reward.now >= 1.0f) {
        record.nextItemToOpen = kNoItem;
    }
    return reward;
}

}  // namespace tolvane
