/*
 * Scores a won level, plays the victory window open and then pays out. Activate records the stars,
 * measures the panels at full size off screen, folds them up and runs Opening. Finish follows when
 * that animation completes, by itself or by a tap; it credits the money, saves, and lists rewards
 * and kills. Measuring has to come before SetUpOpening, which overwrites the very sizes that
 * Opening unfolds to.
 */
#include "game/ui/battle/results/LevelFinisheGUI.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Screen.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/Presentation.h"
#include "game/ui/battle/SkillBox.h"
#include "game/world/allies/NPC.h"
#include "game/world/allies/NPCZone.h"
#include "game/world/zones/FirstAidZone.h"

namespace tolvane {
namespace {

const RegisterComponents<LevelFinisheGUI> registered;

constexpr int kMostStars = 5;

// The panels before they unfold.
constexpr Vec2 kHeaderSize{1000.0f, 170.0f};
constexpr Vec2 kFinderSize{1250.0f, 100.0f};
constexpr Vec2 kBottomSize{1400.0f, 0.0f};
constexpr Vec2 kTopCenter{0.5f, 1.0f};
constexpr float kHeaderHiddenY = 250.0f;
constexpr float kHeaderY = -300.0f;
constexpr float kButtonsHiddenY = -400.0f;
constexpr float kButtonsY = 50.0f;
constexpr float kBackdropAlpha = 0.65f;

constexpr auto kFadeTime = 350ms;
constexpr auto kStepTime = 600ms;
constexpr auto kHeaderUnfoldTime = 800ms;
constexpr auto kStarTime = 200ms;
constexpr auto kHalfTurnTime = 7s;

constexpr Vec2 kSmallIcon{100.0f, 100.0f};
constexpr Vec2 kIconSize{260.0f, 260.0f};
constexpr auto kIconTime = 300ms;
constexpr auto kIconStagger = 200ms;

/// Also true when the level has no such thing.
template <class Thing>
bool HoldsForAll(bool (*holds)(const Thing&)) {
    return std::ranges::all_of(World::FindAll<Thing>(),
                               [&](const Ref<Thing>& thing) { return holds(*thing); });
}

// Gives one star for winning and one for each goal met, so the result lies between 1 and 5. A fast
// run that left the first aid unused and one box unopened, in a level without an NPCZone, scores 1
// + 1 + 1 + 1 + 0 = 4. Without a current map there is no star for speed.
int ScoreStars() {
    const Map* map = GameData::init->GetCurrentMapDataSO();
    const bool fast = map && Clock::Now() - GameLogic::init->levelStartTime < map->levelTime;
    if (fast) {
        Log::Error("Star For Fast Run");
    }
    const bool unhealed = HoldsForAll<FirstAidZone>([](const FirstAidZone& zone) { return !zone.used; });
    const bool allFreed = HoldsForAll<NPCZone>([](const NPCZone& zone) { return zone.collected; });
    const bool allOpened = HoldsForAll<SkillBox>([](const SkillBox& box) { return box.collected; });
    return 1 + fast + unhealed + allFreed + allOpened;
}

void RecordStars(int count) {
    auto& levels = GameData::init->playerData.levels;
    // A level number outside the saved list is not recorded.
    if (const int index = GameLogic::init->currentLevel; index >= 0 && index < std::ssize(levels)) {
        levels[index].hardMode = true;
        // A worse run does not lower the record: 2 stars after an earlier 3 leave 3.
        levels[index].starsBest = std::max(levels[index].starsBest, count);
    }
}

/// Null after the campaign's last map.
const Map* NextMap() {
    const Map* current = GameData::init->GetCurrentMapDataSO();
    for (const Asset<Map>& map : GameData::init->maps) {
        // The next map is found by its levelID, so the order of the list does not matter, but a
        // gap in the numbers ends the campaign there.
        if (current && map->levelID == current->levelID + 1) {
            return &*map;
        }
    }
    return nullptr;
}

int LivingAllies() {
    // An entry of myAlly can be null, so it is tested before its health is read.
    const auto lives = [](const Ref<NPC>& ally) { return ally && ally->hp > 0; };
    return static_cast<int>(std::ranges::count_if(GameLogic::init->myAlly, lives));
}

}  // namespace

void LevelFinisheGUI::Describe(Fields& fields) {
    fields.Required("bgImg", bgImg);
    fields.Required("headerRt", headerRt);
    fields.Required("lightRt", lightRt);
    fields.Required("finderRt", finderRt);
    fields.Required("finderCG", finderCG);
    fields.Required("botMenuRt", botMenuRt);
    fields.Required("mainBtnsRt", mainBtnsRt);
    fields.Required("rewardRoot", rewardRoot);
    fields.Required("killRoot", killRoot);
    fields.Required("headerTmp", headerTmp);
    fields.Required("extraBonusTmp", extraBonusTmp);
    fields.Required("stars", stars);
    fields.Required("clickBtn", clickBtn);
    fields.Required("videoBtn", videoBtn);
    fields.Required("homeBtn", homeBtn);
    fields.Required("nextLevelBtn", nextLevelBtn);
    fields.Required("layoutGroup", layoutGroup);
    fields.Required("rewardUI", rewardUI);
    fields.Required("moneySprite", moneySprite);
    fields.Required("expSprite", expSprite);
    fields.Required("allySprite", allySprite);
    fields.Required("openSound", openSound);
    fields.Required("starSound", starSound);
    fields.Required("paySound", paySound);
    // Opening takes stars[i] for up to five stars without a check of its own.
    fields.Check(stars.Count() == kMostStars, "there have to be five stars");
}

Task LevelFinisheGUI::Activate() {
    const Ref<Widget> window = entity->Get<Widget>();
    // Two widths to the left the window is out of sight, yet it can be active and laid out. The
    // larger of screen and window width is used so that neither can leave a part in view.
    window->SetAnchoredPosition({-2.0f * std::max(Screen::Width(), window->Width()), 0.0f});
    videoBtn->entity->SetActive(false);
    nextLevelBtn->entity->SetActive(NextMap() != nullptr);
    const int starCount = ScoreStars();
    RecordStars(starCount);

    entity->SetActive(true);
    window->RebuildLayout();
    co_await NextFrame();
    // The panels have their natural heights only after the layout has been rebuilt and a frame has
    // passed.
    MeasurePanels();
    co_await NextFrame();

    window->SetAnchoredPosition({});
    SetUpOpening();
    Audio::Play(openSound);
    SkipOnTap(*this, *clickBtn, Opening(starCount).OnComplete([this] { Finish(); }));
}

void LevelFinisheGUI::MeasurePanels() {
    headerH = headerRt->Height();
    collectedH = finderRt->Height();
    bottomH = botMenuRt->Height();
}

void LevelFinisheGUI::SetUpOpening() {
    // The layout group would otherwise put the panels back to its own sizes and places while they
    // are animated.
    layoutGroup->SetEnabled(false);
    bgImg->color = kClear;
    headerTmp->Set(Concat(OperationTitle(), "<br><size=130%><cspace=0.09em>", Localize("finished"), "!"));
    headerRt->SetAnchors({kTopCenter, kTopCenter});
    headerRt->SetOwnSize(kHeaderSize);
    headerRt->SetAnchoredPosition({0.0f, kHeaderHiddenY});

    lightRt->transform->SetLocalScale(kZero);
    lightRt->SetAnchoredPosition({0.0f, kHeaderY});
    // The light turns by another 180 degrees every 7 seconds, a full turn in 14. It is kept out of
    // the opening's sequence, which has to come to an end for Finish to run.
    const Tween spin = Animate(lightRt->transform).Spin({0.0f, 0.0f, 180.0f}, kHalfTurnTime);
    spin.Ease(Ease::Linear).Loops(kForever, Loop::Incremental);

    finderCG->SetEnabled(true);
    finderCG->alpha = 0.0f;
    finderRt->SetOwnSize(kFinderSize);
    botMenuRt->SetOwnSize(kBottomSize);
    mainBtnsRt->SetAnchoredPosition({0.0f, kButtonsHiddenY});
    extraBonusTmp->transform->SetLocalScale(kZero);
    for (const Ref<Entity>& star : stars) {
        star->transform->SetLocalScale(kZero);
        star->SetActive(false);
    }
}

Sequence LevelFinisheGUI::Opening(int starCount) {
    // The width is read while the sequence is being built, so SetUpOpening must already have set
    // it; only the height changes.
    const auto unfold = [this](const Ref<Widget>& panel, float height, Seconds duration) {
        return Animate(panel).OwnSize({panel->OwnSize().x, height}, duration).Ease(Ease::OutElastic);
    };
    const Sequence opening(this);
    opening.Append(Animate(bgImg).Fade(kBackdropAlpha, kFadeTime).Ease(Ease::Linear))
        .Append(Animate(headerRt).AnchoredY(kHeaderY, kStepTime).Ease(Ease::OutBounce))
        .Append(Animate(lightRt->transform).Scale(1.0f, kStepTime).Ease(Ease::OutElastic))
        .Append(unfold(headerRt, headerH, kHeaderUnfoldTime));
    for (int i = 0; i < starCount; ++i) {
        opening.Append(ShowStar(stars[i]));
    }
    return opening.Append(Animate(finderCG).Fade(1.0f, kFadeTime).Ease(Ease::Linear))
        .Append(unfold(finderRt, collectedH, kStepTime))
        .Append(unfold(botMenuRt, bottomH, kStepTime))
        .Append(Animate(mainBtnsRt).AnchoredY(kButtonsY, kStepTime).Ease(Ease::OutBack));
}

Tween LevelFinisheGUI::ShowStar(Ref<Entity> star) {
    // SetUpOpening switched the stars off. Each one is switched on, with its sound, when its turn
    // in the sequence comes.
    return Animate(star->transform).Scale(1.0f, kStarTime).Ease(Ease::OutElastic).OnStart([this, star] {
        star->SetActive(true);
        Audio::Play(starSound);
    });
}

void LevelFinisheGUI::Finish() {
    const Player& fighter = *GameLogic::init->player;
    const Map* map = GameData::init->GetCurrentMapDataSO();
    const int allMoney = (map ? map->rewardMoney : 0) + fighter.moneyCollected;
    extraBonusTmp->Set(Concat("+", allMoney, "<sprite=8>"));
    Animate(extraBonusTmp->transform).Scale(1.0f, kStepTime).Ease(Ease::OutBounce);
    // The opening is over, so a tap on the backdrop has nothing left to skip.
    clickBtn->interactable = false;
    finderCG->SetEnabled(false);
    // Home and next level get their handlers no earlier than here, in the same call that credits
    // the money, so leaving through them cannot skip the payout.
    BindButtons(allMoney);

    // The sum stops at the largest value instead of overflowing.
    GameData::init->playerData.playerMoney = SaturatingAdd(GameData::init->playerData.playerMoney, allMoney);
    GameData::init->SaveData();
    Audio::Play(paySound);
    ActivateMissionData(allMoney, fighter.expirienceCollected, GameLogic::init->enemyKilled);
}

void LevelFinisheGUI::BindButtons(int allMoney) {
    homeBtn->e_click.Replace(this, [] { GUI::LoadLevel(GameData::kMenuScene); });
    if (const Map* next = NextMap()) {
        nextLevelBtn->e_click.Replace(this, [next] { GUI::LoadLevel(next->levelID); });
    }
    videoBtn->entity->SetActive(GameData::init->ads->ReadyRew());
    videoBtn->e_click.Replace(this, [this, allMoney] {
        // moneyUI is read at the tap, by which time ActivateMissionData has set it. It stays null
        // if no money was earned, and the icon may be gone when the ad ends, hence the test.
        GameData::init->ads->ShowRewarded([icon = moneyUI, sprite = moneySprite, allMoney] {
            if (icon) {
                icon->LoadInfo(sprite, static_cast<float>(2 * allMoney));
            }
        });
        videoBtn->entity->SetActive(false);
    });
}

// Icons for money and allies are visible from the start and grow at once, while experience waits
// its turn. Each icon shown still adds 200 ms to the delay, so with all three the first kill
// appears after 600 ms, and with money alone after 200 ms.
void LevelFinisheGUI::ActivateMissionData(int money, int exp, const List<Target::EnemyInfo>& enemyes) {
    Seconds delay = 0s;
    if (money > 0) {
        moneyUI = AddIcon(*rewardRoot, moneySprite, money, kSmallIcon, 0s);
        delay += kIconStagger;
    }
    if (exp > 0) {
        AddIcon(*rewardRoot, expSprite, exp, {}, delay);
        delay += kIconStagger;
    }
    if (const int allies = LivingAllies(); allies > 0) {
        AddIcon(*rewardRoot, allySprite, allies, kSmallIcon, 0s);
        delay += kIconStagger;
    }
    ListKills(enemyes, delay);
}

void LevelFinisheGUI::ListKills(const List<Target::EnemyInfo>& kills, Seconds delay) {
    List<Picture> kinds;
    for (const Target::EnemyInfo& kill : kills) {
        // Kills are told apart by picture alone, so enemies that share an icon are counted as one
        // kind.
        if (kinds.Contains(kill.enemyIcon)) {
            continue;
        }
        kinds.push_back(kill.enemyIcon);
        const auto count = std::ranges::count(kills, kill.enemyIcon, &Target::EnemyInfo::enemyIcon);
        AddIcon(*killRoot, kill.enemyIcon, static_cast<int>(count), {}, delay);
        delay += kIconStagger;
    }
    // A row with more kinds than fit is shrunk as a whole.
    const float stride = kIconSize.x + killRoot->entity->Get<Layout>()->Spacing().x;
    // With a spacing of 40 the stride is 300. Five kinds then need 1500, and a root 1200 wide is
    // scaled to 0.8. Three need only 900, so the maximum gives 1200 and the scale stays 1.
    const float needed = std::max(stride * static_cast<float>(kinds.Count()), killRoot->Width());
    killRoot->transform->SetLocalScale(kOne * (killRoot->Width() / needed));
}

Ref<IconRewardUI> LevelFinisheGUI::AddIcon(const Widget& root, const Picture& icon, int count, Vec2 fromSize,
                                           Seconds delay) {
    const Ref<IconRewardUI> added = rewardUI.Spawn(root.transform);
    added->LoadInfo(icon, static_cast<float>(count));
    const Ref<Widget> rect = added->entity->Get<Widget>();
    rect->SetOwnSize(fromSize);
    // An icon that grows from nothing stays inactive until its tween starts; one with a starting
    // size shows right away.
    added->entity->SetActive(fromSize != Vec2{});
    Animate(rect).OwnSize(kIconSize, kIconTime).Ease(Ease::OutBounce).Delay(delay).OnStart([added] {
        added->entity->SetActive(true);
    });
    return added;
}

}  // namespace tolvane
