/*
 * Drives the versus mode through its menus and battles, and waits for the game's own data to show
 * what a touch has done. BuildBase and PlayMatch open the base tab, so ReachBase has to have
 * opened the base first. Building goes from a layout entry to a free spot, to a card that is
 * bought if need be, to a drag onto the ground. A match fills one MatchReport on its way, with
 * Fight updating it on each pass of its loop.
 */
#include "apps/driver/bot/VersusBot.h"

#include "apps/driver/bot/Route.h"
#include "engine/models/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/versus/Game_Services.h"
#include "game/versus/base/BaseWindow.h"
#include "game/versus/base/BuildingData.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/versus/battle/PvpGameLogic.h"
#include "game/versus/match/PvpLoaderUI.h"

namespace tolvane {
namespace {

constexpr auto kLook = 1200ms;
constexpr auto kDragStep = 1.0s / 30.0f;
constexpr int kLiftSteps = 6;
constexpr int kCarrySteps = 24;
constexpr float kLiftPixels = 90.0f;  ///< Straight up first, so the strip knows the card is lifted.
constexpr float kCardMargin = 70.0f;  ///< A card this near the edge of the screen is not yet in view.
constexpr float kStripSwipe = 0.35f;  ///< Of the screen's width.
constexpr int kMostSwipes = 8;

// Where there is room, about the place he had in mind.
constexpr float kElbowRoom = 0.3f;
constexpr float kRingGap = 1.2f;
constexpr int kFurthestRing = 4;
constexpr int kSpotsPerRing = 6;

constexpr Seconds kSearchPatience = 120s;
constexpr Seconds kLongestBattle = 240s;
/// A player who walks into fire and is still standing after this long leaves.
constexpr Seconds kLongestCarelessness = 90s;

GameData& Data() {
    return *GameData::init;
}

Game_Services& Gateway() {
    return *Data().gameServices;
}

bool InScene(std::string_view name) {
    return Scenes::ActiveName() == name && !Scenes::IsLoading();
}

Ref<BaseWindow> Editor() {
    return World::Find<BaseWindow>();
}

int Owned(int id) {
    const List<ItemData>& owned = Data().playerData.myBuildings;
    const auto found = std::ranges::find(owned, id, &ItemData::id);
    return found == owned.end() ? 0 : found->count;
}

int Placed(int id) {
    return static_cast<int>(std::ranges::count_if(
        Editor()->myActiveObjects, [id](const Ref<BuildingData>& obj) { return obj->buildingSO->id == id; }));
}

/// Where the finger goes so that what it carries stands at this point of the ground.
Vec2 FingerFor(Vec3 point) {
    // What is carried stands a tenth of the screen's height above the finger: on a screen 1080
    // pixels high the finger goes 108 below the point.
    const Vec3 screen = Camera::Shown()->WorldToScreen(point);
    const int lift = TruncateToInt(Screen::Height()) / 10;
    return {screen.x, screen.y - static_cast<float>(lift)};
}

/// The nearest place to `wish` where a building of this size has room, looking in rings about it.
std::optional<Vec3> FreeSpotNear(Vec3 wish, float radius) {
    const auto hasRoom = [radius](Vec3 point) {
        return std::ranges::none_of(Editor()->myActiveObjects, [&](const Ref<BuildingData>& other) {
            return Distance(other->transform->Position(), point) <
                   radius + other->buildingSO->radius + kElbowRoom;
        });
    };
    // Ring 0 is the wish itself. Rings 1 to 4 lie 1.2 units apart with 6, 12, 18 and 24 spots, so
    // at most 61 points are tried, none further off than 4.8, and the inner ones come first.
    // Buildings of radius 1 and 1.5 need 2.8 between their middles.
    for (int ring = 0; ring <= kFurthestRing; ++ring) {
        const int spots = std::max(1, ring * kSpotsPerRing);
        for (int spot = 0; spot < spots; ++spot) {
            const float angle = 2.0f * kPi * static_cast<float>(spot) / static_cast<float>(spots);
            const Vec3 point =
                wish + Vec3{std::sin(angle), 0.0f, std::cos(angle)} * (kRingGap * static_cast<float>(ring));
            if (hasRoom(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

int Rating() {
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    return player ? player->rating() : 0;
}

// Where he likes things: the units in front of the main building, the mines on the two ways in, and covers
// and props between them. The base's front is toward +z, and the main building stands at z -15.
const std::array kLayout{
    std::pair{1, Vec3{-3.0f, 0.5f, -7.0f}},   std::pair{1, Vec3{3.0f, 0.5f, -7.0f}},
    std::pair{31, Vec3{-5.0f, 0.5f, 1.0f}},   std::pair{31, Vec3{5.0f, 0.5f, 1.0f}},
    std::pair{61, Vec3{-4.5f, 0.5f, -3.0f}},  std::pair{61, Vec3{4.5f, 0.5f, -3.0f}},
    std::pair{71, Vec3{-7.0f, 0.5f, -10.0f}}, std::pair{71, Vec3{7.0f, 0.5f, -10.0f}},
};

}  // namespace

void MatchReport::Describe(Fields& fields) {
    fields.Optional("opponent", opponent);
    fields.Optional("opponentRating", opponentRating);
    fields.Optional("meantToWin", meantToWin);
    fields.Optional("won", won);
    fields.Optional("seconds", seconds);
    fields.Optional("lowestHealth", lowestHealth);
    fields.Optional("ratingBefore", ratingBefore);
    fields.Optional("ratingAfter", ratingAfter);
    fields.Optional("fightsInHistory", fightsInHistory);
}

VersusBot::VersusBot(Playtest& playtest) : playtest(playtest), menu(playtest), campaign(playtest) {}

void VersusBot::ReachBase() {
    menu.Await();
    const int levels = static_cast<int>(Data().maps.size());
    // The player's level ends the loop, not the number of battles, so a base that is open already
    // costs none. With 10 maps and the base still shut, level 11 ends it with the error.
    for (int level = 1; Data().playerData.playerLevel < BaseWindow::kOpeningLevel; ++level) {
        if (level > levels) {
            throw std::runtime_error(Concat("the base is still closed after all ", levels, " levels"));
        }
        // One that has been won is played again as a hard run, which pays as well.
        campaign.PlayFromMenu(level);
        if (level == 1 && Data().playerData.playerLevel < BaseWindow::kOpeningLevel) {
            // He has a look at what the tab promises.
            menu.OpenTab(BotMenuUI::kBaseTab);
            playtest.ShotOfScreen("base-closed");
        }
    }
}

void VersusBot::BuildBase() {
    menu.OpenTab(BotMenuUI::kBaseTab);
    // The list must hold something before he goes on: object 0 is taken for the main building, and
    // its parent gives the frame in which the layout is measured. Editor() is used only once cBase
    // is set.
    playtest.WaitUntil(
        "the first build of the base",
        [] { return Gateway().connected && BaseWindow::cBase && !Editor()->myActiveObjects.empty(); }, 60s);
    playtest.Wait(kLook);
    playtest.ShotOfScreen("base");
    int tried = 0;
    int placed = 0;
    const Transform& root = *Editor()->myActiveObjects[0]->transform->Parent();
    for (const auto& [id, spot] : kLayout) {
        const BuildingSO* entry = Data().items->GetBildingByID(id);
        // Kinds that are full already, and ids without an entry, do not count as tried, so a
        // finished base does not end in the error below.
        if (entry && BaseWindow::HasRoomFor(BuildingData::KindOf(*entry))) {
            ++tried;
            // Searched anew for each entry, since what was placed a moment ago takes up room too.
            const std::optional<Vec3> free = FreeSpotNear(root.TransformPoint(spot), entry->radius);
            placed += free && Place({id, *free}) ? 1 : 0;
        }
    }
    playtest.Note("basePlaced", placed);
    // A base that he built on an earlier day may be full already.
    if (tried > 0 && placed == 0) {
        throw std::runtime_error("nothing could be placed in the base");
    }
    playtest.Wait(kLook);
    playtest.ShotOfScreen("base-built");
    Upgrade();
}

void VersusBot::Upgrade() {
    const Ref<BaseWindow> editor = Editor();
    const Ref<BuildingData> main = editor->myActiveObjects[0];
    playtest.TapWhenStill("the main building", [main] {
        return Camera::Shown()->WorldToScreen(main->transform->Position()).XY();
    });
    playtest.WaitUntil("its card", [editor, main] { return editor->selectedBuildingData == main; });
    playtest.Wait(kLook);
    playtest.ShotOfScreen("building-card");
    // Kept from before the purchase, so that the wait can tell the new level from the old.
    const int level = Data().playerData.playerBaseLvl;
    if (BaseWindow::CanUpgrade() && Data().playerData.playerGold >= BaseWindow::cBase->priceGold) {
        playtest.TapWidget("Upgrade");
        playtest.WaitUntil("the upgrade", [level] { return Data().playerData.playerBaseLvl == level + 1; });
        playtest.Wait(kLook);
        playtest.ShotOfScreen("upgraded");
    }
    playtest.Note("baseLevel", Data().playerData.playerBaseLvl);
    // A tap on bare ground puts the card away. An upgrade has put a new main building in the old one's place.
    const Vec3 bareGround = editor->myActiveObjects[0]->transform->Position() + Vec3{-8.0f, 0.0f, 6.0f};
    playtest.Tap(Camera::Shown()->WorldToScreen(bareGround).XY());
    playtest.WaitUntil("the card to close", [editor] { return !editor->selectedBuildingData; });
}

bool VersusBot::Place(const Plan& plan) {
    // One that he owns already goes straight to the dragging; otherwise a failed purchase ends the
    // attempt.
    if (Owned(plan.id) == 0 && !Buy(plan.id)) {
        return false;
    }
    BringIntoView(plan.id);
    // Looked up only now, because the strip may just have been scrolled.
    const std::optional<Vec2> card = Playtest::FindWidget(Concat("Card", plan.id));
    if (!card) {
        return false;
    }
    const int before = Placed(plan.id);
    DragCard(*card, FingerFor(plan.spot));
    playtest.Wait(kLook);
    // The layout asks for two of each id, so finding one in the base proves nothing. For the
    // second, one before and two after means success.
    return Placed(plan.id) > before;
}

bool VersusBot::Buy(int id) {
    BringIntoView(id);
    const int before = Owned(id);
    playtest.TapWidget(Concat("Card", id));
    // Owning one more is the sign that the purchase went through; if the count has not risen
    // within 1.2 seconds, the answer is no.
    return playtest.TryWaitUntil([&] { return Owned(id) > before; }, kLook);
}

void VersusBot::BringIntoView(int id) {
    const std::string name = Concat("Card", id);
    for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
        const std::optional<Vec2> card = Playtest::FindWidget(name);
        if (!card) {
            throw std::runtime_error(Concat("the strip has no card for building ", id));
        }
        // The finger moves the way the strip should. On a screen 1000 wide a card at 1200 lies off
        // the right edge, so he swipes from 500 to 150. From 70 to 930 the card counts as in view.
        const float away = card->x < kCardMargin                     ? 1.0f
                           : card->x > Screen::Width() - kCardMargin ? -1.0f
                                                                     : 0.0f;
        if (away == 0.0f) {
            return;
        }
        // The card's own height puts the finger on the strip, even when the card itself is off the
        // screen.
        const Vec2 from{Screen::Width() / 2.0f, card->y};
        playtest.Drag(from, from + Vec2{away * kStripSwipe * Screen::Width(), 0.0f}, 300ms);
        playtest.Wait(kLook);
    }
}

void VersusBot::DragCard(Vec2 card, Vec2 finger) {
    Input::PushTouchDown(0, card);
    playtest.Step();
    const Vec2 lifted = card + Vec2{0.0f, kLiftPixels};
    // Counting from 1 makes the last step land exactly on its target. The lift rises 15 pixels a
    // step over 0.2 seconds, and the carry takes 0.8.
    for (int step = 1; step <= kLiftSteps; ++step) {
        Input::PushTouchMove(0, Lerp(card, lifted, static_cast<float>(step) / kLiftSteps));
        playtest.Wait(kDragStep);
    }
    for (int step = 1; step <= kCarrySteps; ++step) {
        Input::PushTouchMove(0, Lerp(lifted, finger, static_cast<float>(step) / kCarrySteps));
        playtest.Wait(kDragStep);
    }
    playtest.Wait(kLook / 4);
    Input::PushTouchUp(0, finger);
    playtest.Step();
}

MatchReport VersusBot::PlayMatch(bool toWin) {
    // The rating is taken before the search, so that the report can show what the match changed.
    MatchReport report{.meantToWin = toWin, .ratingBefore = Rating()};
    menu.OpenTab(BotMenuUI::kBaseTab);
    playtest.Wait(kLook);
    playtest.TapWidget("SearchButton");
    playtest.Wait(kLook);
    playtest.ShotOfScreen("searching");
    const auto matched = [] { return Gateway().loaderUI && Gateway().loaderUI->entity->IsActive(); };
    playtest.WaitUntil("an opponent", matched, kSearchPatience);
    playtest.Wait(kLook);
    playtest.ShotOfScreen("versus");
    report.opponent = Gateway().enemyrUser->DisplayName();
    report.opponentRating = Gateway().enemyrUser->rating();
    playtest.WaitUntil(
        "the battle", [] { return InScene("PvP") && GameLogic::init; }, 30s);

    Fight(toWin, report);
    playtest.WaitUntil("the result", [] { return static_cast<bool>(World::Find<PvpLoaderUI>()); });
    playtest.Wait(kLook * 2);
    playtest.ShotOfScreen("result");
    // Read before waiting for the menu, while the battle's objects can still be asked. Leaving
    // with the enemy still standing counts as not won.
    report.won = GameLogic::init->pvpLogic->enemy->hp <= 0.0f;
    menu.Await();
    report.ratingAfter = Rating();
    report.fightsInHistory = Game_Services::LocalUser()->fightsHistory().fights.Count();
    return report;
}

void VersusBot::Fight(bool toWin, MatchReport& report) {
    playtest.Wait(kLook);
    playtest.ShotOfScreen("battle");
    const PvpGameLogic& duel = *GameLogic::init->pvpLogic;
    const Player& player = *GameLogic::init->player;
    FightingBot fighter(playtest, toWin ? PlayStyle::Careful : PlayStyle::Careless);
    // The clock starts after the opening look, so those 1.2 seconds are not in the report.
    const double start = Clock::RealNow();
    // The loop takes no step of its own; it relies on Advance and Run to let frames pass.
    while (!duel.finished) {
        const double seconds = Clock::RealNow() - start;
        report.seconds = RoundToInt(static_cast<float>(seconds));
        // A health share of 0.37 is noted as 37, and the figure can only go down from its starting
        // 100.
        report.lowestHealth = std::min(report.lowestHealth, RoundToInt(player.Health() * 100.0f));
        // One who means to win gets 240 seconds, one who does not gets 90. The fighter lets go
        // before the pause button is tapped.
        if (seconds > (toWin ? kLongestBattle : kLongestCarelessness).count()) {
            fighter.LetGo();
            GiveUp();
            return;
        }
        const Vec3 goal = duel.enemy->transform->Position();
        if (toWin) {
            fighter.Advance(goal);
        } else {
            fighter.Run(goal);
        }
    }
    fighter.LetGo();
}

/// As a player who has had enough does: by the pause window's leave button.
void VersusBot::GiveUp() {
    const PvpGameLogic& duel = *GameLogic::init->pvpLogic;
    // The battle may have ended since the loop last looked, and then there is nothing to leave.
    if (duel.finished) {
        return;
    }
    playtest.TapWidget("Pause");
    playtest.Wait(kLook / 2);
    playtest.ShotOfScreen("pause");
    playtest.TapWidget("PauseLeave");
    playtest.WaitUntil("the battle to end", [&] { return duel.finished; });
}

}  // namespace tolvane
