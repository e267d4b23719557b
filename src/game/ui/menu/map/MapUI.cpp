/*
 * Fills and animates the card that serves both campaign levels and base buildings. Both Load
 * overloads begin with Open, which cancels a running animation and clears the old click handlers
 * before new ones are added. A level's card then leads through Play to LoadLevel, which covers the
 * scene change with a loading screen. Unload narrows the card away and switches its entity off.
 */
#include "game/ui/menu/map/MapUI.h"

#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/LoadingUI.h"
#include "game/ui/menu/map/BuildingStats.h"
#include "game/versus/base/BaseWindow.h"

namespace tolvane {
namespace {

const RegisterComponents<MapUI> registered;

constexpr Vec2 kOpensFrom{256.0f, 256.0f};
constexpr float kLevelCardWidth = 720.0f;
constexpr Seconds kOpenTime = 0.32s;
constexpr Seconds kCloseTime = 0.25s;
constexpr float kAboveMarker = 70.0f;
constexpr float kTopBarRoom = 140.0f;
constexpr float kArrowReach = 290.0f;  ///< From the card's middle, short of its round corners.

constexpr Seconds kFadeInTime = 0.3s;
constexpr auto kWaitBeforeLoad = 1000ms;
constexpr float kShortestBar = 60.0f;
constexpr float kBarMargin = 30.0f;
constexpr Seconds kBarFillTime = 0.45s;
constexpr auto kFullBarTime = 500ms;

}  // namespace

void MapUI::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("nameTmp", nameTmp);
    fields.Required("btn", btn);
    fields.Required("btnTmp", btnTmp);
    fields.Required("arrowRt", arrowRt);
    fields.Optional("btnIcon", btnIcon);
    // The building card manages without hardcoreBtn, but a card that shows levels uses it, btnIcon
    // and loading, and must have them set.
    fields.Optional("hardcoreBtn", hardcoreBtn);
    fields.Optional("closedSprite", closedSprite);
    fields.Optional("playSprite", playSprite);
    fields.Optional("openedColor", openedColor);
    fields.Optional("closedColor", closedColor);
    fields.Optional("loading", loading);
}

void MapUI::OnLoad() {
    card = entity->Get<Widget>();
    // The full height is read once, before Open changes the card's size, and both animations rely
    // on it.
    height = card->OwnSize().y;
}

void MapUI::Load(const Map& mapData, Vec2 pos) {
    Open(kLevelCardWidth);
    PlaceOver(pos);
    icon->SetPicture(mapData.iconSprite);
    nameTmp->Set(Concat("<size=68%>", Localize("operation"), ":</size><br>", mapData.nameKey.Text()));

    const int level = mapData.levelID;
    const int reached = GameData::init->playerData.currentLevel;
    const bool ready = mapData.IsReady();
    // For level 3, a player at 3 has finished it, one at 2 may play it, and one at 1 is told to
    // finish the one before.
    const bool finished = ready && reached >= level;
    hardcoreBtn->entity->SetActive(finished);
    // Replaying a finished level by the main button depends on ReadyRew; a level not yet finished
    // leaves the button enabled.
    btn->interactable = !finished || GameData::init->ads->ReadyRew();
    if (!ready) {
        // In this case and the next the button has no handler, since Open cleared it, so a tap
        // starts nothing.
        ShowButton(false, "notready");
    } else if (reached < level - 1) {
        ShowButton(false, "finPrev");
    } else {
        ShowButton(true, "play");
        btn->e_click.Subscribe(this, [this, level] { Play(level, false); });
        hardcoreBtn->e_click.Subscribe(this, [this, level] { Play(level, true); });
    }
}

void MapUI::Load(Ref<BaseWindow> bW, const BuildingSO& so, bool /*main*/, float size) {
    Open(size);
    const auto* base = dynamic_cast<const BaseSO*>(&so);
    // Objects other than the main base have no action here, so their button is hidden.
    btn->entity->SetActive(base && BaseWindow::CanUpgrade());
    if (base) {
        btnTmp->Set(Concat(Localize("Upgrade"), ": <sprite=12>", base->priceGold));
        // Gold equal to the price is enough.
        btn->interactable = GameData::init->playerData.playerGold >= base->priceGold;
        btn->e_click.Subscribe(&*bW, &BaseWindow::UpdateBase);
    }
    icon->SetPicture(so.icon);
    // In this layout the arrow's entity also carries the text of the stats.
    arrowRt->entity->Get<Text>()->Set(BuildingStats(so, BaseWindow::basesCount));
    nameTmp->Set(so.nameObj.Text());
}

void MapUI::Unload() {
    _tw.Kill();
    _tw = Animate(card).OwnSize({0.0f, height}, kCloseTime).Ease(Ease::OutBack);
    _tw.OnUpdate([this] {
        // The ease overshoots, and a card has nothing to show at less than no width.
        if (card->OwnSize().x <= 0.0f) {
            entity->SetActive(false);
        }
    });
}

void MapUI::Open(float width) {
    entity->SetActive(true);
    // A closing animation left running would switch the card off again through its update handler.
    _tw.Kill();
    card->SetOwnSize(kOpensFrom);
    _tw = Animate(card).OwnSize({width, height}, kOpenTime).Ease(Ease::OutBack);
    btn->e_click.Clear();
    if (hardcoreBtn) {
        hardcoreBtn->e_click.Clear();
    }
}

void MapUI::PlaceOver(Vec2 marker) {
    // The card is anchored to the middle of the window, and its pivot is near its top edge.
    const Ref<Widget> window = card->Parent();
    // A marker that can't be placed in the window counts as being at its middle.
    const Vec2 place = window->FromScreen(marker).value_or(Vec2{});
    const float top = place.y + kAboveMarker + height;
    // With a marker at 100 and a height of 400, the top would be 570; in a window whose upper edge
    // is at 540 it is held to 400.
    card->SetAnchoredPosition({0.0f, std::min(top, window->Area().max.y - kTopBarRoom)});
    // The card stays centred, and the arrow alone follows the marker sideways: 500 becomes 290.
    arrowRt->SetAnchoredPosition({std::clamp(place.x, -kArrowReach, kArrowReach), 0.0f});
}

void MapUI::ShowButton(bool playable, std::string_view labelKey) {
    btnIcon->SetPicture(playable ? playSprite : closedSprite);
    btnTmp->Set(Localize(labelKey));
    btn->entity->Get<Image>()->color = playable ? openedColor : closedColor;
}

void MapUI::Play(int levelID, bool hard) {
    // The flag is written for both modes, so a normal game clears what a hard one set.
    GameData::init->settings->hardMode = hard;
    Unload();
    LoadLevel(levelID);
}

Task MapUI::LoadLevel(int id) {
    const Ref<LoadingUI> screen = loading.Spawn();
    screen->Fade(0.0f, 1.0f, kFadeInTime);
    screen->ShowBar(kShortestBar);
    co_await Wait(kWaitBeforeLoad);

    // Held keeps the loaded scene from taking over until AllowActivation at the end, so the bar
    // can finish first.
    Scenes::Load(id, Scenes::Activation::Held);
    do {
        // On a track of 600 at half progress, the bar is 300 - 30 + 60 = 330 wide.
        screen->ShowBar(screen->TrackWidth() * Scenes::Progress() - kBarMargin + kShortestBar);
        co_await NextFrame();
    } while (Scenes::Progress() < Scenes::kReady);

    screen->GrowBar(screen->TrackWidth() - kBarMargin, kBarFillTime);
    // The wait matches the bar's growth, and the next one leaves the full bar in view before the
    // scene changes.
    co_await Wait(kBarFillTime);
    co_await Wait(kFullBarTime);
    Scenes::AllowActivation();
}

}  // namespace tolvane
