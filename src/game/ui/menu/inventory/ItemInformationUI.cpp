/*
 * Shows one item in a panel that pops in and shrinks away, and can offer it for sale. Opening and
 * closing share `motion`, and each kills what is running before it starts its own sequence. Both
 * rely on _bSize, the window's full size, to undo the shrinking. LoadShop builds on LoadInfo and
 * adds the price and button, and a paid purchase hands over the item and closes the panel.
 */
#include "game/ui/menu/inventory/ItemInformationUI.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/inventory/ItemPreview.h"
#include "game/ui/menu/inventory/ItemStats.h"

namespace tolvane {
namespace {

const RegisterComponents<ItemInformationUI> registered;

constexpr float kDimAlpha = 0.8f;
constexpr float kFirstPictureScale = 0.75f;
constexpr Seconds kDimTime = 0.25s;
constexpr Seconds kPopTime = 0.3s;
constexpr Seconds kShrinkTime = 0.35s;
constexpr Seconds kClearTime = 0.2s;

}  // namespace

void ItemInformationUI::Describe(Fields& fields) {
    fields.Required("headerName", headerName);
    fields.Required("infoTmp", infoTmp);
    fields.Required("buyBtnTmp", buyBtnTmp);
    fields.Required("rawImage", rawImage);
    fields.Required("image", image);
    fields.Required("picture", picture);
    fields.Required("bgImg", bgImg);
    fields.Required("winTr", winTr);
    fields.Required("touches", touches);
    fields.Required("clickBtn", clickBtn);
    fields.Required("buyBtn", buyBtn);
    fields.Required("closeBtns", closeBtns);
    fields.Required("openSound", openSound);
    fields.Required("closeSound", closeSound);
    fields.Required("buySound", buySound);
}

void ItemInformationUI::OnLoad() {
    // A tap during the opening jumps to its end, where the last callback switches this button off.
    clickBtn->e_click.Subscribe(this, [this] { motion.Complete(); });
    for (const Ref<Button>& button : closeBtns) {
        button->e_click.Subscribe(this, [this] {
            Audio::Play(closeSound);
            Hide();
        });
    }
}

void ItemInformationUI::LoadInfo(const ItemSO& item) {
    // Off for each item at first. LoadShop turns it on again after this call, so the order there
    // matters.
    buyBtn->entity->SetActive(false);
    PopIn();
    headerName->Set(item.itemName.Text());
    ShowLook(item);
    infoTmp->Set(ItemStats(item, GameData::init->settings->shockTime));
}

void ItemInformationUI::PopIn() {
    // A close that is still under way would hide the panel again.
    motion.Kill();
    // Measured only while _bSize is still zero, because a later reading could catch the window
    // half shrunk by Hide.
    _bSize = _bSize == Vec2{} ? winTr->OwnSize() : _bSize;
    winTr->SetOwnSize(_bSize);
    entity->SetActive(true);
    touches->takesTouches = true;
    clickBtn->interactable = true;
    bgImg->color = kClear;
    winTr->transform->SetLocalScale({});
    picture->SetLocalScale(kOne * kFirstPictureScale);
    Audio::Play(openSound);

    // The steps follow one another: 0.25 s to dim, 0.3 s for the window and 0.3 s for the picture,
    // 0.85 s in all.
    motion = Sequence(this)
                 .Append(Animate(bgImg).Fade(kDimAlpha, kDimTime))
                 .Append(Animate(winTr->transform).Scale(1.0f, kPopTime).Ease(Ease::OutBack))
                 .Append(Animate(picture).Scale(1.0f, kPopTime).Ease(Ease::OutBack))
                 .AppendCallback([this] { clickBtn->interactable = false; });
}

void ItemInformationUI::ShowLook(const ItemSO& item) {
    // A model needs both a mesh and the preview that shows it, and otherwise the flat icon is
    // used.
    const bool solid = item.meshHP && ItemPreview::init;
    rawImage->entity->SetActive(solid);
    image->entity->SetActive(!solid);
    if (solid) {
        ItemPreview::init->LoadData(item.meshHP, item.materialHP);
    } else {
        image->SetPicture(item.icon);
    }
}

void ItemInformationUI::Reset() {
    touches->widget->SetAnchoredPosition({});
    Hide();
}

void ItemInformationUI::Hide() {
    // Reset calls this whether or not the panel is open, and a hidden one has nothing to animate.
    if (!entity->IsActiveSelf()) {
        return;
    }
    motion.Kill();
    _bSize = _bSize == Vec2{} ? winTr->OwnSize() : _bSize;
    touches->takesTouches = false;
    // Letters and outlines do not follow a size, so the scale goes with it.
    motion = Sequence(this)
                 .Append(Animate(winTr).OwnSize({}, kShrinkTime).Ease(Ease::InBack))
                 .Join(Animate(winTr->transform).Scale(0.0f, kShrinkTime).Ease(Ease::InQuad))
                 .Append(Animate(bgImg).Fade(0.0f, kClearTime))
                 .AppendCallback([this] {
                     // Restored for the next opening. The scale may stay at zero, since PopIn
                     // starts from there.
                     winTr->SetOwnSize(_bSize);
                     if (ItemPreview::init) {
                         ItemPreview::init->entity->SetActive(false);
                     }
                     entity->SetActive(false);
                 });
}

void ItemInformationUI::LoadShop(const ItemSlotData& i) {
    PlayerData& player = GameData::init->playerData;
    const ItemData* record = player.CheckItem(i.item->itemID);
    // Only the missing part is charged: with progress 0.25 and a price of 250, that is 0.75 * 250
    // = 187.5, cut to 187.
    const float missing = record ? 1.0f - record->progress : 1.0f;
    const int price = record ? TruncateToInt(missing * static_cast<float>(i.price)) : i.price;
    const bool forGold = i.currencyType == CurrencyType::gold;
    LoadInfo(*i.item);
    // A complete item, or one priced in gear, is shown without a button.
    if (missing <= 0.0f || i.currencyType == CurrencyType::gear) {
        return;
    }
    buyBtn->entity->SetActive(true);
    buyBtnTmp->Set(Concat(forGold ? "<sprite=12> " : "<sprite=8> ", price));
    buyBtn->interactable = (forGold ? player.playerGold : player.playerMoney) >= price;
    // Replace drops the handler of the item shown before, so one click buys one item. The slot
    // data is copied into the handler, because the reference may not outlive this call.
    buyBtn->e_click.Replace(this, [this, i, price] { Buy(*i.item, i.currencyType, price); });
}

void ItemInformationUI::Buy(const ItemSO& item, CurrencyType currency, int price) {
    const bool forGold = currency == CurrencyType::gold;
    // Nothing is handed over until the payment reports success, and a refusal leaves the panel
    // open. The item is captured by reference, so it must still exist when the answer comes.
    const auto deliver = [this, &item, forGold](bool paid) {
        if (paid) {
            Log::Error("Buy: ", item.itemName.key, forGold ? " For Gold" : " For Money");
            GameData::init->AddItem(item.itemID, 1.0f);
            Audio::Play(buySound);
            Hide();
        }
    };
    if (forGold) {
        GameData::init->SpendGold(deliver, price);
    } else {
        GameData::init->SpendMoney(deliver, price);
    }
}

}  // namespace tolvane
