/*
 * Runs the shop's page: its tiles, its turning banners, and the link between scrolling and section
 * toggles. Opening makes the pack tiles, measures where each section begins, and only then
 * subscribes to events, since the handlers read those positions. A toggle scrolls the page through
 * MoveTo, while scrolling lights a toggle through MoveScroll; `moveByToggle` keeps the first from
 * setting off the second. Changes of balance only refresh tiles that exist.
 */
#include "game/ui/menu/shop/GameShopWin.h"

#include "game/core/data/GameData.h"
#include "game/ui/menu/inventory/ItemInformationUI.h"

namespace tolvane {
namespace {

const RegisterComponents<GameShopWin> registered;

constexpr Seconds kScrollTime = 0.5s;
/// Through all the banners, one way.
constexpr Seconds kBannerRoundTime = 15s;
// Shares of that time.
constexpr float kSecondBannerFrom = 0.33f;
constexpr float kThirdBannerFrom = 0.66f;

/// Gives each entry that has a tile to it again: the first to `first`, and the others to its copies.
template <class Entry>
void Refill(const List<Entry>& entries, Ref<ShopItem> first, const List<Ref<ShopItem>>& copies,
            const auto&... extra) {
    // The first tile is not among the copies, hence `<=`: with 2 copies, entries 0 to 2 are loaded
    // and an entry 3 is passed over.
    for (int i = 0; i < entries.Count() && i <= copies.Count(); ++i) {
        (i == 0 ? first : copies[i - 1])->LoadItemData(entries[i], extra...);
    }
}

}  // namespace

void GameShopWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("sRect", sRect);
    fields.Required("banners", banners);
    fields.Required("sections", sections);
    fields.Required("toggles", toggles);
    fields.Required("gearShopItem", gearShopItem);
    fields.Required("moneyShopItem", moneyShopItem);
    fields.Required("goldShopItem", goldShopItem);
    fields.Required("myItemsDatas", myItemsDatas);
    fields.Required("myMoneyDatas", myMoneyDatas);
    fields.Required("myGoldDatas", myGoldDatas);
    fields.Required("moneySO", moneySO);
    fields.Required("goldSO", goldSO);
    fields.Required("infUI", infUI);
    // Listen uses a toggle's index to look up a section's position, so the two lists must match in
    // length and order.
    fields.Check(sections.size() == toggles.size(), "each section has one toggle");
}

void GameShopWin::Activate(Done res, bool value) {
    // Also ahead of an opening, which need not have had a closing before it.
    Close();
    if (value) {
        Open();
    }
    Slide(std::move(res), value);
}

void GameShopWin::Open() {
    scrollRect = sRect->widget;
    entity->SetActive(true);
    LoadMoneyItems(true);
    LoadGoldItems(true);
    TurnBanners();
    infUI->Reset();
    moveByToggle = false;
    scrolling.Kill();
    scrolling = Animate(sRect).Position(1.0f, kScrollTime);
    // Measured once the packs have their tiles, as these change the height of the page and with it
    // every position.
    MeasureSections();
    Listen();
}

void GameShopWin::Close() {
    LoadMoneyItems(false);
    LoadGoldItems(false);
    _tw.Kill();
    GameData::init->e_SpendMoney.Unsubscribe(this);
    GameData::init->e_SpendGold.Unsubscribe(this);
    GameData::init->e_AddMoney.Unsubscribe(this);
    sRect->e_scrolled.Clear();
    for (const Ref<Toggle>& toggle : toggles) {
        toggle->e_changed.Clear();
    }
}

void GameShopWin::Listen() {
    GameData::init->e_SpendMoney.Subscribe(this, &GameShopWin::SpendMoney);
    GameData::init->e_SpendGold.Subscribe(this, &GameShopWin::SpendMoney);
    GameData::init->e_AddMoney.Subscribe(this, &GameShopWin::AddMoney);
    sRect->e_scrolled.Subscribe(this, &GameShopWin::MoveScroll);
    for (int section = 0; section < toggles.Count(); ++section) {
        // The toggle that goes off is ignored. Positions are measured again at each press, so the
        // target fits the present layout.
        toggles[section]->e_changed.Subscribe(this, [this, section](bool on) {
            if (on) {
                selectedMenu = section;
                MeasureSections();
                MoveTo(positions[section]);
            }
        });
    }
}

// Copies from an earlier load always go first, so loading twice does not double them. Three packs
// give `tile` and two copies; with `load` false the loop never starts, and `tile` itself stays.
void GameShopWin::LoadPacks(bool load, const List<MoneySlotData>& packs, Ref<ShopItem> tile,
                            List<Ref<ShopItem>>& copies) {
    for (const Ref<ShopItem>& copy : copies) {
        copy->entity->SetActive(false);
        copy->entity->Destroy();
    }
    copies.clear();
    for (int i = 0; load && i < packs.Count(); ++i) {
        const Ref<ShopItem> own =
            i == 0 ? tile : copies.emplace_back(SpawnCopy(tile, tile->transform->Parent()));
        own->LoadItemData(packs[i]);
    }
}

void GameShopWin::TurnBanners() {
    // `last` lives in the lambda between calls. Over 15 seconds the stage changes at about 4.95 s
    // and 9.9 s, and the yoyo then takes the shares back down, which turns the pages backwards.
    // Starting from -1 makes the first call turn a page too.
    const auto turn = [this, last = -1](float share) mutable {
        const int stage = share < kSecondBannerFrom ? 0 : share < kThirdBannerFrom ? 1 : 2;
        if (stage > last) {
            banners->NextPage();
        } else if (stage < last) {
            banners->PreviousPage();
        }
        last = stage;
    };
    _tw = TweenValue(this, 0.0f, 1.0f, kBannerRoundTime, turn).Ease(Ease::Linear).Loops(kForever, Loop::Yoyo);
}

void GameShopWin::MeasureSections() {
    // The heights read below are right only after the layout is up to date.
    scrollRect->RebuildLayout();
    const Widget& page = *sRect->GetContent();
    // A page no taller than its view would give zero or less, and the division below needs a
    // positive range.
    const float range = std::max(page.Height() - scrollRect->Height(), 1.0f);
    positions.clear();
    for (const Ref<Widget>& section : sections) {
        const float top = section->transform->LocalPosition().y + section->Area().max.y;
        // With a page 3000 high in a view of 1000, the range is 2000: a section 500 below the
        // page's top gets 1 - 500 / 2000 = 0.75. One 2600 below would get -0.3 and is clamped to
        // 0, as the page cannot scroll that far.
        positions.push_back(Clamp01(1.0f - (page.Area().max.y - top) / range));
    }
}

void GameShopWin::MoveTo(float value) {
    // Without this, the sections passed on the way would each light their own toggle.
    moveByToggle = true;
    scrolling.Kill();
    scrolling = Animate(sRect).Position(value, kScrollTime).OnComplete([this] { moveByToggle = false; });
}

void GameShopWin::MoveScroll(float pos) {
    if (moveByToggle) {
        return;
    }
    int section = 0;
    // Positions fall from the top down. With 1, 0.75 and 0.2, a `pos` of 0.5 passes the second but
    // not the third and gives section 1.
    while (positions.HasIndex(section + 1) && pos <= positions[section + 1]) {
        ++section;
    }
    if (std::exchange(selectedMenu, section) != section) {
        for (int i = 0; i < toggles.Count(); ++i) {
            // Set without notifying, or the toggle's handler would call MoveTo and pull the page
            // away from the player's scrolling.
            toggles[i]->SetOnWithoutNotify(i == section);
        }
        Log::Error("Update Menu: ", section);
    }
}

void GameShopWin::AddMoney(int /*add*/, Ref<Transform> /*from*/) {
    RefreshTiles();
}

void GameShopWin::SpendMoney(int /*count*/) {
    Log::Error("Update Shop Items");
    RefreshTiles();
}

void GameShopWin::RefreshTiles() {
    Refill(myMoneyDatas, moneyShopItem, moneyItems);
    Refill(myItemsDatas, gearShopItem, gearItems, infUI);
    scrollRect->RebuildLayout();
}

}  // namespace tolvane
