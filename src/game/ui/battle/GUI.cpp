/*
 * Drives the screen of a battle, from the opening banner to the result window. Start-up picks the
 * camera, then sets loose two endless loops, which turn the health bars and place the interest
 * markers every frame, and the opening banner, which waits for its moment beside them. The grenade
 * buttons are filled from the equipped items, and their slot number is also the id by which the
 * battle names them. ShowControls hides and shows the stick and the grenade panel together, and
 * the panel's own active flag then tells BlockJoystic whether the stick may return. Result windows
 * are spawned from templates when the battle ends.
 */
#include "game/ui/battle/GUI.h"

#include "engine/audio/Audio.h"
#include "engine/camera/CameraRig.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/HpBar.h"
#include "game/ui/battle/PauseGameWin.h"
#include "game/ui/battle/Presentation.h"
#include "game/ui/battle/ProgressUI.h"
#include "game/ui/battle/results/LevelFailedGUI.h"
#include "game/ui/battle/results/LevelFinisheGUI.h"
#include "game/ui/battle/skills/SkillSelection.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/ui/battle/widgets/GameUIAnimation.h"
#include "game/ui/battle/widgets/GranadeSwitcher.h"
#include "game/ui/battle/widgets/GranadeUI.h"
#include "game/ui/battle/widgets/InterestAreaUI.h"
#include "game/ui/battle/widgets/MissionLine.h"
#include "game/ui/battle/widgets/NewItemGUI.h"
#include "game/versus/Game_Services.h"
#include "game/versus/battle/PvpGameLogic.h"
#include "game/versus/match/PvpLoaderUI.h"

namespace tolvane {
namespace {

const RegisterComponents<GUI> registered;

constexpr float kWidestNarrowScreen = 0.67f;  ///< Width over height.
// Units across the canvas.
constexpr float kNarrowWidth = 1400.0f;
constexpr float kWideWidth = 2000.0f;

constexpr auto kLoopsDelay = 1000ms;
constexpr auto kBannerDelay = 2000ms;
constexpr auto kFinishBannerDelay = 1000ms;
constexpr auto kTutorialPoll = 500ms;
constexpr auto kBannerTime = 4000ms;
constexpr int kBattleCries = 6;

constexpr auto kMissionFadeTime = 400ms;
constexpr auto kMissionStagger = 1s;
constexpr float kMissionGap = 10.0f;

constexpr int kLeaveDelayMs = 100;

/// How long a shock blast this far away blinds fully. It then takes as long again to wear off.
Seconds FlashTime(float distance) {
    // Both limits meet the curve without a jump. At 0.1 the division gives 2 / 0.1 = 20 s, the
    // same as point blank, and from 2 units on it stays at 2 / 2 = 1 s. A blast at 0.5 gives 4 s.
    // The point-blank case also keeps a distance of zero out of the division.
    constexpr float kPointBlank = 0.1f;
    constexpr float kMildestFrom = 2.0f;
    return distance < kPointBlank ? 20s : Seconds(kMildestFrom / std::min(distance, kMildestFrom));
}

/// A login is never logged.
std::string LoggedName(const TolvaneUser& user) {
    return user.nickName().empty() ? ToText(user.id) : user.nickName();
}

// Two names appear only in a versus battle for which both users are known. If either is absent,
// the operation title stands in, so the users are not dereferenced before this check.
std::string OpeningTitle() {
    const Game_Services& services = *GameData::init->gameServices;
    if (!GameLogic::init->pvpMode || !services.playerUser || !services.enemyrUser) {
        return OperationTitle();
    }
    const TolvaneUser& player = *services.playerUser;
    const TolvaneUser& enemy = *services.enemyrUser;
    Log::Error("PL: ", LoggedName(player), " EN: ", LoggedName(enemy));
    return Concat(Verbatim(player.DisplayName()), " vs ", Verbatim(enemy.DisplayName()));
}

}  // namespace

void GUI::Describe(Fields& fields) {
    fields.Required("joystic", joystic);
    fields.Optional("uiAnim", uiAnim);
    fields.Required("newItemGui", newItemGui);
    fields.Required("granadesPanel", granadesPanel);
    fields.Required("granadesUI", granadesUI);
    fields.Required("prepareWin", prepareWin);
    fields.Required("progressUI", progressUI);
    fields.Required("baseQuestLine", baseQuestLine);
    fields.Required("skillSelection", skillSelection);
    fields.Required("pauseWin", pauseWin);
    fields.Required("finishGUI", finishGUI);
    fields.Required("levelFailed", levelFailed);
    fields.Required("pvpLoaderUI", pvpLoaderUI);
    fields.Required("marker", marker);
    fields.Required("markersTr", markersTr);
    fields.Required("pauseBtn", pauseBtn);
    fields.Required("homeBtn", homeBtn);
    fields.Required("leaveBtn", leaveBtn);
    fields.Required("grandeTypeColors", grandeTypeColors);
    fields.Required("startSound", startSound);
    fields.Required("finishSound", finishSound);
    // LoadGranades uses one index for both the buttons and the equipped items, so the two counts
    // have to agree.
    fields.Check(granadesUI.Count() == PlayerData::kGrenadeSlots, "there is a button for each grenade slot");
}

void GUI::OnCreate() {
    inst = this;
    // The flag is static and outlives the scene, so a window left open in the last battle would
    // still count as open in this one.
    activeWindow = false;
    canvas = entity->Get<Canvas>();
    FitCanvas();
}

void GUI::OnStart() {
    // The camera has to be known before the two loops run, because each of them ends as soon as it
    // finds no camera. Without a rig, the camera now shown is used.
    const Ref<CameraRig> rig = World::Find<CameraRig>();
    cam = rig ? rig->Output() : Camera::Shown();
    FaceBars();
    PlaceMarkers();
    StartAnimation();
    LoadGranades();
    GameLogic::init->e_gameOver.Subscribe(this, &GUI::ShowEndGameMenuFail);
    BindButtons(GameLogic::init->pvpMode);
}

void GUI::Update() {
    FitCanvas();  // A desktop window can change its shape.
    if (!_ready && !Input::Touches().empty()) {
        prepareWin->SetActive(false);
        _ready = true;
    }
}

void GUI::FitCanvas() {
    // A portrait screen of 0.5 gets 1400 units and a 16:9 one, about 1.78, gets 2000. A ratio of
    // exactly 0.67 still counts as narrow. Since this runs every frame, the canvas is touched only
    // when the width changes.
    const float width = Screen::Aspect() > kWidestNarrowScreen ? kWideWidth : kNarrowWidth;
    if (width != canvas->ReferenceWidth()) {
        canvas->SetReferenceWidth(width);
    }
}

void GUI::LoadGranades() {
    for (int slot = 0; slot < granadesUI.Count(); ++slot) {
        GranadeUI& button = *granadesUI[slot];
        const ItemData& equipped = GameData::init->playerData.equiedItems.at(slot);
        const WeaponSO* weapon = GameData::init->items->GetItemByID<WeaponSO>(equipped.id);
        button.entity->SetActive(weapon != nullptr);
        // An empty slot never becomes loaded here, and the loops in TrowGranade and ClearBns pass
        // over buttons that are not loaded.
        if (equipped.IsEmpty()) {
            continue;
        }
        button.loaded = true;
        button.num = slot;
        button.ChangeGraphic(false);
        if (weapon) {
            // The grenade's type is used directly as an index, so the colour list needs an entry
            // for every type value that an equipped weapon can have.
            button.ShowGranade(weapon->icon, grandeTypeColors[static_cast<int>(weapon->dataSO.myType)]);
        }
    }
    // Comes after the loop, which has just given each filled slot the unselected look.
    granadesUI[GameLogic::init->selectedGranade]->ChangeGraphic(true);
}

void GUI::BindButtons(bool pvpMode) {
    homeBtn->entity->SetActive(!pvpMode);
    leaveBtn->entity->SetActive(pvpMode);
    pauseBtn->e_click.Subscribe(this, [this] { pauseWin->ShowPauseMenu(true); });
    homeBtn->e_click.Subscribe(this, [] { LoadLevel(GameData::kMenuScene); });
    // Closes the pause window before giving up, so that it does not stay open with the result. The
    // call without arguments picks the overload that guards against a second press.
    leaveBtn->e_click.Subscribe(this, [this] {
        pauseWin->ShowPauseMenu(false);
        LeavePvPBattle();
    });
}

void GUI::TrowGranade(int id, float trowDelay) {
    for (int slot = 0; slot < granadesUI.Count(); ++slot) {
        if (granadesUI[slot]->loaded) {
            // One throw makes every loaded button wait. With id 1 and a delay of 5, slot 1 waits 5
            // seconds and the other loaded slots wait clickCD.
            granadesUI[slot]->TrowGranade(slot == id ? trowDelay : GameData::init->settings->clickCD);
        }
    }
}

bool GUI::GranadeReady(int id) const {
    return granadesUI[id]->ready;
}

void GUI::ClearBns(const GranadeUI& selected) {
    for (const Ref<GranadeUI>& button : granadesUI) {
        if (button->loaded && button.Get() != &selected) {
            button->ChangeGraphic(false);
        }
    }
}

void GUI::BlockJoystic(bool value) {
    // An aim that ends behind a result window must not bring the stick back.
    joystic->entity->SetActive(!value && granadesPanel->entity->IsActiveSelf());
}

void GUI::StopJoystic() {
    joystic->Release();
}

void GUI::ShowControls(bool show) {
    // BlockJoystic reads this flag, so hiding the stick alone would let the end of an aim bring it
    // back.
    granadesPanel->entity->SetActive(show);
    joystic->entity->SetActive(show);
}

// Copies the camera's rotation to each bar, so the bars lie parallel to the screen. Bars of a boss
// are turned even while not alive. The loop waits for the next frame only after the walk over
// hpBars, so bars that join or leave between frames do not disturb it.
Task GUI::FaceBars() {
    co_await Wait(kLoopsDelay);
    while (cam) {
        const Quat facing = cam->transform->Rotation();
        for (const Ref<HpBar>& bar : hpBars) {
            if (bar && (bar->alive || bar->boss)) {
                bar->lootHp->SetRotation(facing);
            }
        }
        co_await NextFrame();
    }
}

Task GUI::PlaceMarkers() {
    co_await Wait(kLoopsDelay);
    // Looked up once, after the delay. The loop ends when either the camera or this player is
    // gone.
    const Ref<Player> player = GameLogic::init->player;
    while (cam && player) {
        for (const Ref<InterestAreaUI>& each : uiInterests) {
            each->Place(*cam, player->transform->Position());
        }
        co_await NextFrame();
    }
}

void GUI::CreateUIInterest(Ref<InterestArea> area) {
    uiInterests.emplace_back(marker.Spawn(markersTr))->Load(area);
}

Task GUI::StartAnimation() {
    co_await AwaitAttention();
    Audio::Play(startSound);
    // The second line is a localized battle cry, picked by a key with a random number, such as
    // start_3.
    ShowBanner(OpeningTitle(), Localize(Concat("start_", Random().Range(1, kBattleCries + 1))));
}

Task GUI::ShowMsg(std::string msg) {
    co_await AwaitAttention();
    ShowBanner(OperationTitle(), std::move(msg));
}

Task GUI::FinishAnimation() {
    // Cleared before the wait, so the end of the hard run does not depend on the banner being
    // reached. The banner itself does not go through AwaitAttention, so an open tutorial does not
    // hold it up.
    GameData::init->settings->hardMode = false;
    co_await Wait(kFinishBannerDelay);
    Audio::Play(finishSound);
    ShowBanner(Localize("miss"), Localize("accomp"));
}

// Takes at least 2 s, then looks every half second whether the tutorial is gone. One that closes
// after 2.3 s lets the banner through at about 2.5 s.
Task GUI::AwaitAttention() {
    co_await Wait(kBannerDelay);
    while (Tutorial::inst) {
        co_await Wait(kTutorialPoll);
    }
}

// The texts are taken by value because the coroutine outlives the call, and references to the
// callers' temporaries would dangle. Callers here do not await it, so their own tasks end while
// the banner is still up.
Task GUI::ShowBanner(std::string top, std::string bottom) {
    if (!uiAnim) {
        Log::Error("uiAnim == NULL");
        co_return;
    }
    uiAnim->ActivateAnimation(top, bottom);
    co_await Wait(kBannerTime);
    uiAnim->Hide();
}

void GUI::NewItemMenu(const ItemSO& i, float was, float now) {
    newItemGui->Activate(i, was, now);
}

void GUI::ShowMissionLine(std::span<const Mission* const> missions) {
    // Lines start transparent and appear one second apart, each placed below the one before. For i
    // = 2 and a height of 90, the line waits 2 s and sits 2 * (90 + 10) = 200 units lower. The
    // closing callback keeps the mission pointer, so the missions must outlive the fades, though
    // the span itself need not.
    for (int i = 0; i < std::ssize(missions); ++i) {
        const Mission* mission = missions[i];
        const Ref<MissionLine> line = baseQuestLine.Spawn(transform);
        line->canvasGroup->alpha = 0.0f;
        line->ShowMission(*mission);
        Animate(line->canvasGroup)
            .Fade(1.0f, kMissionFadeTime)
            .Delay(kMissionStagger * i)
            .OnComplete([line, mission] { line->Animate(*mission); });
        Widget& rect = *line->canvasGroup->widget;
        rect.SetAnchoredY(rect.AnchoredPosition().y - (rect.Height() + kMissionGap) * static_cast<float>(i));
    }
}

void GUI::TestMission(int count) {
    List<const Mission*> missions;
    for (int i = 0; i < count; ++i) {
        // A draw that yields no mission is skipped, so fewer than `count` lines may appear.
        if (const Mission* mission = GameData::init->missions->GetRandomMission()) {
            missions.push_back(mission);
        }
    }
    ShowMissionLine(missions);
}

void GUI::FlashEffect(float dist) {
    const Seconds time = FlashTime(dist);
    const Ref<Image> flash = Entity::Create("FE", transform)->Add<Image>();
    flash->blocksTouches = false;
    // The delay holds the image at full strength for as long as the fade then takes. A blast 1
    // unit away blinds for 2 s and clears over another 2 s. Touches pass through the image
    // meanwhile, so the fighter can still be steered.
    Animate(flash).Fade(0.0f, time).Delay(time).Ease(Ease::OutCirc).OnComplete([flash] {
        flash->entity->Destroy();
    });
}

void GUI::ShowEndGameMenu() {
    ShowControls(false);
    finishGUI.Spawn(transform)->Activate();
    _finished = true;
}

void GUI::ShowEndGameMenuFail(DamageSource source) {
    ShowControls(false);
    // The answer comes back from the window later, and the controls return only after a revival. A
    // defeat leaves _finished unset, since that flag stands for victory alone.
    const auto onAnswer = [this](bool revived) {
        if (revived) {
            ShowControls(true);
        }
    };
    levelFailed.Spawn(transform)->Activate(onAnswer, source);
}

void GUI::Ressurect() {
    ShowControls(true);
}

Task GUI::LeavePvPBattle(bool plWin, int delayMS) {
    co_await Wait(std::chrono::milliseconds(delayMS));
    // The users are read after the delay, so the window gets them as they are when it opens.
    const Game_Services& services = *GameData::init->gameServices;
    pvpLoaderUI.Spawn(transform)->Activate([](bool) {}, services.playerUser, services.enemyrUser, true,
                                           plWin);
}

void GUI::LeavePvPBattle() {
    const Ref<PvpGameLogic> versus = GameLogic::init->pvpLogic;
    // Tests and sets the flag in one step, so a second press finds the battle finished and opens
    // no second result. Leaving counts as a loss. Outside a versus battle nothing happens.
    if (versus && !std::exchange(versus->finished, true)) {
        LeavePvPBattle(false, kLeaveDelayMs);
    }
}

void GUI::LoadLevel(int id) {
    // Restored before the switch, so that a clock slowed or stopped in battle does not carry over
    // into the next scene.
    Clock::SetScale(1.0f);
    Scenes::Load(id);
}

}  // namespace tolvane
