/*
 * Runs the pop-up for a tapped item. LoadInfo fills it and wires its two buttons to the inventory
 * window, MoveOver lays it over the tapped widget, and Hide moves it away and forgets the item.
 */
#include "game/ui/menu/inventory/SelectionMenuUI.h"

#include "game/ui/menu/inventory/ItemSlot.h"

namespace tolvane {
namespace {

const RegisterComponents<SelectionMenuUI> registered;

constexpr Vec2 kOffScreen{10000.0f, 0.0f};
constexpr float kPopScale = 0.6f;
constexpr Seconds kPopTime = 0.18s;

}  // namespace

void SelectionMenuUI::Describe(Fields& fields) {
    fields.Required("myRt", myRt);
    fields.Required("buttons", buttons);
    fields.Required("buttonInfo", buttonInfo);
    fields.Required("buttonEquip", buttonEquip);
    fields.Required("infoTmp", infoTmp);
    fields.Required("equipTmp", equipTmp);
    fields.Required("itemSlot", itemSlot);
}

void SelectionMenuUI::LoadInfo(const ItemSO& selected, Ref<InventoryWin> win, InventoryWin::Place sl,
                               float progress) {
    const bool worn = sl == InventoryWin::Place::Slot;
    shown = &selected;
    entity->SetActive(true);
    // An item with progress of 0.8 still shows the button, but it can't be pressed until progress
    // reaches 1.
    buttonEquip->interactable = progress >= 1.0f;
    buttonEquip->entity->SetActive(selected.slotType != SlotType::other);
    infoTmp->Set(Localize("info"));
    equipTmp->Set(Localize(worn ? "takeoff" : "puton"));
    // With no record, the picture's own tap does not open another selection.
    itemSlot->LoadItem(shown, nullptr, win);

    // Replace drops the handler of the item shown before. The item is captured because Hide sets
    // shown to null before the window is called.
    buttonInfo->e_click.Replace(this, [this, win, sl, item = shown] {
        Hide();
        win->LoadInfoWin(*item, sl);
    });
    buttonEquip->e_click.Replace(this, [this, win, worn, item = shown] {
        Hide();
        if (worn) {
            win->RemoveEquip(*item);
        } else {
            win->Equip(*item);
        }
        win->UpdateStats();
    });
    buttons->transform->SetLocalScale(kOne * kPopScale);
    Animate(buttons->transform).Scale(1.0f, kPopTime).Ease(Ease::OutBack);
}

void SelectionMenuUI::MoveOver(Ref<Widget> tapped) {
    covered = tapped;
    myRt->SetOwnSize(tapped->Size());
    transform->SetPosition(tapped->transform->Position());
    // The layout is rebuilt before Area is read below, so that the new size counts.
    myRt->RebuildLayout();

    const float lowest = transform->LocalPosition().y + myRt->Area().min.y - buttons->Height();
    // With a lowest edge at -470 and the parent's bottom at -400, side is 1: the buttons' bottom
    // edge meets the picture's top.
    const float side = lowest < myRt->Parent()->Area().min.y ? 1.0f : 0.0f;
    buttons->SetAnchors({{0.5f, side}, {0.5f, side}});
    buttons->SetPivot({0.5f, 1.0f - side});
}

void SelectionMenuUI::Hide() {
    myRt->SetAnchoredPosition(kOffScreen);
    entity->SetActive(false);
    shown = nullptr;
    covered = nullptr;
}

}  // namespace tolvane
