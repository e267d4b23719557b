/*
 * Drives one long tour through the game's screens, and throws when a battle, a reward or a text is
 * not as expected. Visit sets the order, and its steps mostly follow one pattern: touch something,
 * wait until the game shows the effect, then call Look. Look both takes the picture and inspects
 * the texts, so a screen that is not looked at is not checked. The steps lean on the progress that
 * earlier ones left in the player's record, above all on which levels are won.
 */
#include "apps/driver/tour/Tourist.h"

#include <regex>

#include "apps/driver/bot/LevelBot.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/LoadingUI.h"
#include "game/ui/menu/map/TutorialStart.h"

namespace tolvane {
namespace {

// How long a player looks before the next touch.
constexpr auto kGlance = 1200ms;
// Spent on top of Look's own glance: a window read for 2500 ms has its picture taken after 3700
// ms.
constexpr auto kRead = 2500ms;
constexpr auto kLoadingGlance = 600ms;
constexpr auto kSwipeTime = 400ms;
// Of the screen's height.
constexpr float kSwipe = 0.35f;
constexpr float kLand = 0.17f;  ///< Above the tab bar, below any card.

constexpr float kSmallestText = 20.0f;  ///< In pixels: a phone held at arm's length shows no less.

/// The sections of the shop, from the top, by the names of their toggles.
constexpr std::array kShopSections{"GearTab", "MoneyTab", "GoldTab", "FeaturedTab"};

// A reference to the live record, so a condition that calls this while waiting sees each change.
PlayerData& Record() {
    return GameData::init->playerData;
}

bool IsShown(std::string_view name) {
    return Playtest::FindWidget(name).has_value();
}

/// The middle of the widget named `part` under the first shown entity named `whole`.
std::optional<Vec2> FindPart(std::string_view whole, std::string_view part) {
    // The first entity of that name decides: if its part is missing or inactive the answer is
    // empty, and later ones of the same name are not tried.
    for (const Ref<Widget>& widget : World::FindAll<Widget>()) {
        if (widget->entity->name != whole) {
            continue;
        }
        const Transform* found = widget->transform->Find(part);
        const Ref<Widget> shown = found && found->entity->IsActive() ? found->entity->Get<Widget>() : nullptr;
        return shown ? std::optional(shown->OnScreen(shown->Area()).Center()) : std::nullopt;
    }
    return std::nullopt;
}

/// Whether a tap on the middle of the shown widget of this name would reach it.
bool IsTappable(std::string_view name) {
    const std::optional<Vec2> middle = Playtest::FindWidget(name);
    // A widget can be shown and yet lie behind another, so the topmost one at its middle must bear
    // the same name.
    const Ref<Widget> topmost = middle ? Interface::WidgetAt(*middle) : nullptr;
    return topmost && topmost->entity->name == name;
}

}  // namespace

// Map wants the third level still closed, so it has to run before Defeat, which wins the second.
void Tourist::Visit() {
    menu.Await();
    if (TutorialStart::init) {
        FirstBattle();
    }
    Rewards();
    Map();
    Shop();
    Inventory();
    Base();
    Missions();
    Settings();
    menu.OpenTab(BotMenuUI::kMapTab);
    Look("map-again");
    Defeat();
    // Judged last, so that the error names the smallest text of the whole tour and not the first
    // one below the limit. With no text measured the value is still infinite and passes.
    if (smallestText < kSmallestText) {
        throw std::runtime_error(Concat("a text was set too small, ", smallestTextSeen));
    }
}

void Tourist::FirstBattle() {
    Look("map-tutorial");
    menu.OpenLevelCard(1);
    playtest.WaitUntil("the tutorial to point at Play",
                       [] { return Platform::Prefs().GetInt(TutorialStart::kDoneKey) == 1; });
    Look("tutorial-play");

    TapWidget("Play");
    playtest.WaitUntil("the loading screen", [] { return static_cast<bool>(World::Find<LoadingUI>()); });
    playtest.Wait(kLoadingGlance);
    Look("loading");
    playtest.WaitUntil("the battle", [] { return static_cast<bool>(GameLogic::init); });
    playtest.Wait(kRead);
    Look("battle");

    TapWidget("Pause");
    playtest.WaitUntil("the pause window", [] { return IsShown("PauseWindow"); });
    Look("pause");
    TapWidget("Resume");
    playtest.WaitUntil("the battle to go on", [] { return !IsShown("PauseWindow"); });

    if (!LevelBot(playtest).Play().won) {
        throw std::runtime_error("lost the first level");
    }
    Look("victory");
    // Read while the victory screen is still up: the check below wants money in the record by
    // then, not just after the return.
    const int moneyBefore = Record().playerMoney;
    menu.ComeHome();
    Look("home-with-winnings");
    playtest.Note("moneyAfterFirstBattle", Record().playerMoney);
    if (Record().currentLevel < 2 || moneyBefore <= 0) {
        throw std::runtime_error("came home from the first level without its rewards");
    }
}

void Tourist::Defeat() {
    // The third level is the first that a soldier who never takes cover loses.
    menu.StartLevel(2);
    if (!LevelBot(playtest).Play().won) {
        throw std::runtime_error("lost the second level");
    }
    menu.ComeHome();
    menu.StartLevel(3);
    // Winning here is no error: the tour goes home, and the two pictures of a defeat are left out.
    if (LevelBot(playtest, PlayStyle::Careless).Play().won) {
        menu.ComeHome();
        return;
    }
    Look("defeat");
    TapWidget("DefeatHome");
    menu.Await();
    Look("home-after-a-defeat");
}

void Tourist::Rewards() {
    menu.OpenTab(BotMenuUI::kMapTab);
    TapPart("DailyButton", "Button");
    SeeWindow("Rewards", "daily-rewards", kRead);
    if (Record().lD != Record().cD) {
        playtest.TapLabel(Localize("collect"));
        playtest.WaitUntil("the daily reward", [] { return Record().lD == Record().cD; });
        playtest.Wait(kRead);
        Look("daily-collected");
    }
    CloseWindow("Rewards");

    // Both buttons open a window named Rewards, so the first must be gone before the second is
    // tapped; otherwise the wait would end at once on the old one.
    TapPart("RankButton", "Button");
    SeeWindow("Rewards", "rating-rewards", kRead);
    CloseWindow("Rewards");
}

void Tourist::Map() {
    // A won level can be played again, the next one is open, and the one after waits for it.
    menu.OpenLevelCard(1);
    Look("card-of-a-won-level");
    // A swipe on the land below the card puts it away.
    const Vec2 middle = Screen::Size() / 2.0f;
    const Vec2 swipe{0.0f, kSwipe * Screen::Height()};
    const Vec2 land{middle.x, kLand * Screen::Height()};
    // On a screen 1000 pixels high this goes from a height of 170 to 257.5, a quarter of a full
    // swipe.
    playtest.Drag(land, land + swipe / 4.0f, kSwipeTime);
    playtest.WaitUntil("the card to close", [] { return !IsShown("LevelCard"); });
    menu.OpenLevelCard(3);
    Look("card-of-a-closed-level");
    playtest.Drag(land, land + swipe / 4.0f, kSwipeTime);
    // Each swipe runs through the middle, from 675 to 325 on a screen 1000 pixels high. The second
    // loop takes the same path backwards as many times.
    for (int far = 1; far <= 3; ++far) {
        playtest.Drag(middle + swipe / 2.0f, middle - swipe / 2.0f, kSwipeTime);
        playtest.Wait(kGlance);
    }
    Look("map-far-lands");
    for (int back = 1; back <= 3; ++back) {
        playtest.Drag(middle - swipe / 2.0f, middle + swipe / 2.0f, kSwipeTime);
        playtest.Wait(kGlance);
    }
}

void Tourist::Shop() {
    menu.OpenTab(BotMenuUI::kShopTab);
    Look("shop");
    for (const std::string_view section : kShopSections) {
        TapWidget(section);
        playtest.Wait(kGlance);
        // Cuts off the three letters of Tab, so GearTab gives shop-Gear. A toggle whose name ends
        // otherwise would lose part of it.
        Look(Concat("shop-", section.substr(0, section.size() - 3)));
    }
}

void Tourist::Inventory() {
    menu.OpenTab(BotMenuUI::kInventoryTab);
    Look("inventory");

    TapWidget("GrenadeSlot0");
    playtest.WaitUntil("the item's menu", [] { return IsShown("InfoButton"); });
    playtest.Wait(kGlance);
    Look("item-menu");
    TapWidget("InfoButton");
    SeeWindow("ItemPanel", "item-panel", kRead);
    CloseWindow("ItemPanel");

    // A grenade from the backpack waits for the slot that it is to take.
    for (const ItemData& held : Record().myItems) {
        const ItemSO* item = GameData::init->items->GetItemByID(held.id);
        // An item without an entry in the game's data is passed over, and so is one whose progress
        // is below 1. If none fits, the tour goes on without the grenade pictures.
        if (item && item->slotType == SlotType::weapon && held.progress >= 1.0f) {
            TapWidget(item->itemName.key);
            playtest.TapLabel(Localize("puton"));
            playtest.Wait(kGlance);
            Look("grenade-slots");
            TapWidget("GrenadeSlot2");
            // Looks at index 2 because GrenadeSlot2 was tapped; the two must change together.
            playtest.WaitUntil(Concat(item->itemName.key, " to be put on"),
                               [&] { return Record().equiedItems.at(2).id == item->itemID; });
            playtest.Wait(kGlance);
            Look("grenade-put-on");
            break;
        }
    }

    TapWidget("ProfileButton");
    SeeWindow("Profile", "profile", kGlance);
    CloseWindow("Profile");
}

void Tourist::Base() {
    menu.OpenTab(BotMenuUI::kBaseTab);
    playtest.Wait(kGlance);
    Look("base");
    // Until the base is opened, its lists wait behind the notice that says when.
    for (const std::string_view list : {"LeaderboardButton", "HistoryButton"}) {
        // A covered button is skipped without an error, so its picture may be missing from Seen.
        if (!IsTappable(list)) {
            continue;
        }
        TapWidget(list);
        SeeWindow("Lists", list == "LeaderboardButton" ? "leaderboard" : "fight-history", kRead);
        CloseWindow("Lists");
    }
}

void Tourist::Missions() {
    menu.OpenTab(BotMenuUI::kMissionsTab);
    Look("missions");
    if (const std::optional<Vec2> button = Playtest::FindLabel(Localize("collect"))) {
        playtest.Tap(*button);
        playtest.Wait(kGlance);
        Look("mission-collected");
    }
}

void Tourist::Settings() {
    menu.OpenTab(BotMenuUI::kSettingsTab);
    Look("settings");
    for (const std::string_view document : {"PrivacyButton", "TermsButton"}) {
        TapWidget(document);
        SeeWindow("DocumentPopup", document == "PrivacyButton" ? "privacy-policy" : "terms", kRead);
        CloseWindow("DocumentPopup");
    }
}

void Tourist::SeeWindow(std::string_view window, std::string_view shot, Seconds reading) {
    playtest.WaitUntil(Concat("the window ", window), [window] { return IsShown(window); });
    playtest.Wait(reading);
    Look(shot);
}

void Tourist::CloseWindow(std::string_view window) {
    TapPart(window, "Close");
    playtest.WaitUntil(Concat("the window ", window, " to close"), [window] { return !IsShown(window); });
}

void Tourist::Look(std::string_view name) {
    playtest.Wait(kGlance);
    const List<SeenText> texts = Playtest::Texts();
    // Catches markup left in a text. The opening bracket must be followed at once by a slash or a
    // small letter, so a less-than sign before a number does not count.
    static const std::regex tag("<[/a-z][^<>]*>");
    for (const SeenText& seen : texts) {
        if (std::regex_search(seen.text, tag)) {
            throw std::runtime_error(Concat("\"", seen.text, "\" in ", name, " shows a tag"));
        }
    }
    for (const Ref<Text>& text : World::FindAll<Text>()) {
        const Ref<Widget> widget = text->entity->Get<Widget>();
        const Vec2 middle = widget->OnScreen(text->Bounds()).Center();
        // Measures just the texts that Playtest::Texts reported. A match needs the same wording
        // and a centre less than a pixel away, which tells apart two texts that say the same.
        const bool read = std::ranges::any_of(texts, [&](const SeenText& seen) {
            return seen.text == text->Reading() && (seen.position - middle).Length() < 1.0f;
        });
        if (read) {
            // The on-screen height of a unit box is the widget's scale, so a font size of 30 at a
            // scale of 0.5 counts as 15 pixels.
            const float pixels = text->FontSize() * widget->OnScreen({{}, {0.0f, 1.0f}}).Size().y;
            if (pixels < smallestText) {
                smallestText = pixels;
                // Rounding is for the message alone: 19.6 pixels fail the limit of 20, though they
                // read as 20 px.
                smallestTextSeen = Concat(RoundToInt(pixels), " px: \"", text->Reading(), "\" in ", name);
                playtest.Note("smallestText", smallestTextSeen);
            }
        }
    }
    seen.push_back(std::string(name));
    playtest.ShotOfScreen(name);
}

void Tourist::TapPart(std::string_view whole, std::string_view part) {
    playtest.TapWhenStill(Concat(part, " of ", whole), [&] { return FindPart(whole, part); });
}

void Tourist::TapWidget(std::string_view name) {
    playtest.TapWidget(name);
}

}  // namespace tolvane
