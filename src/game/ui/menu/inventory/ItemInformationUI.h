#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/shop/ShopData.h"

namespace tolvane {

/// The panel that shows one item large, with its name and what it does.
class ItemInformationUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadInfo(const ItemSO& item);
    /// The same with a button that buys what is missing of the item.
    void LoadShop(const ItemSlotData& i);
    void Hide();
    /// Centres it and hides it, for a window that opens or closes.
    void Reset();

private:
    void OnLoad() override;
    void OnStart() override { Hide(); }

    void PopIn();
    void ShowLook(const ItemSO& item);
    void Buy(const ItemSO& item, CurrencyType currency, int price);

    Ref<Text> headerName;
    Ref<Text> infoTmp;
    Ref<Text> buyBtnTmp;
    Ref<CameraImage> rawImage;
    Ref<Image> image;        ///< For an item without a model.
    Ref<Transform> picture;  ///< Holds those two.
    Ref<Image> bgImg;
    Ref<Widget> winTr;
    Ref<CanvasGroup> touches;
    Ref<Button> clickBtn;  ///< Skips the pop-in.
    Ref<Button> buyBtn;
    List<Ref<Button>> closeBtns;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    Asset<AudioClip> buySound;

    Vec2 _bSize;  ///< The panel's size while it is open.
    Sequence motion;
};

}  // namespace tolvane
