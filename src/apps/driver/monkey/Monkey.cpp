/*
 * Plays the game at random until its time is up, in spells that go either to the paws or to the
 * bots. Play picks one spell after another, while AfterStep, hooked into the playtest, does the
 * work of each frame: it looks for faults, moves the paws and notices a new scene. To break off a
 * spell however deep it is, AfterStep throws SceneChanged or TimeIsUp, which Play catches. While
 * `leaving` is set neither is thrown, so Leave can cross from scene to scene. EnterScene draws a
 * new mood, which sets how long he stays and how much he leaves to the bots.
 */
#include "apps/driver/monkey/Monkey.h"

#include "apps/driver/bot/MenuBot.h"
#include "apps/driver/bot/Wayfinder.h"
#include "apps/driver/monkey/WayOut.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/PauseGameWin.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/versus/base/BaseWindow.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/versus/battle/PvpGameLogic.h"

namespace tolvane {
namespace {

// Seconds.
constexpr float kLongestSpell = 12.0f;
constexpr float kLongestMenuVisit = 150.0f;
constexpr float kShortBattleVisit = 40.0f;
constexpr float kLongBattleVisit = 420.0f;
constexpr float kEarnestSpell = 150.0f;  ///< Long enough for the bots to tell that a level cannot be won.
constexpr Seconds kRecoveryTime = 15s;

// Gestures a second.
constexpr std::array kPaces{1.0f, 2.0f, 4.0f, 15.0f};
// Zero stands twice to give it more weight, so that the bots often play undisturbed.
constexpr std::array kPacesBesideBots{0.0f, 0.0f, 0.3f};

constexpr std::array kWildnesses{0.05f, 0.1f, 0.3f, 1.0f};
constexpr float kStayingShare = 0.65f;
constexpr float kEarnestShare = 0.1f;  ///< Of the bots' spells.
constexpr float kBaseShare = 0.4f;     ///< Of the battles that he sets out for, once the base is open.
constexpr int kFramesBetweenLooks = 15;

constexpr std::array<std::string_view, 2> kWaysToGiveUp{"PauseHome", "PauseLeave"};
constexpr std::array<std::string_view, 6> kTabs{"ShopTab", "InventoryTab", "MapTab",
                                                "BaseTab", "MissionsTab",  "SettingsTab"};

using Names = std::span<const std::string_view>;

// The names to spare when he means to stay. The span points at constants, so it may outlive the
// call.
Names Exits() {
    return GameLogic::init ? Names(kWaysToGiveUp) : Names(kTabs);
}

bool IsPaused() {
    return GUI::inst->pauseWin->entity->IsActive();
}

/// The battle is on, and no window is in the player's way.
bool CanFight() {
    // Needs a loaded battle, as GameLogic::init is followed without a check.
    const GameLogic& battle = *GameLogic::init;
    // In a versus battle there must be an opponent too, because LetBotsPlay walks toward him
    // without checking.
    return battle.player && battle.player->IsAlive() && !GUI::activeWindow && !GUI::inst->finished() &&
           !IsPaused() && (!battle.pvpMode || (!battle.pvpLogic->finished && battle.Opponent()));
}

/// A player may take them all off, and then no level can be won.
bool CarriesBlastGrenade() {
    const GameData& data = *GameData::init;
    return std::ranges::any_of(data.playerData.equiedItems, [&](const ItemData& held) {
        const auto* weapon = data.items->GetItemByID<WeaponSO>(held.id);
        return weapon && weapon->dataSO.myType == WeaponDataSO::GrandeType::dmg;
    });
}

List<std::string> Tally(const std::map<std::string, int>& counts) {
    List<std::string> lines;
    for (const auto& [name, count] : counts) {
        lines.push_back(Concat(name, ' ', count));
    }
    return lines;
}

}  // namespace

// The paws' seed is drawn from `random`, so both streams follow from the one option. Members are
// initialised in the order of their declaration, so `random` must stay declared before `paws`.
Monkey::Monkey(Playtest& playtest)
    : playtest(playtest), random(~Runtime::Current().options.seed), paws(random.Bits()) {
    // The hook holds `this`, so the Monkey must stay where it is until the destructor clears the
    // hook.
    playtest.afterStep = [this] { AfterStep(); };
}

// Also runs when Play ends in an exception, so a failed run still notes what was reached.
Monkey::~Monkey() {
    playtest.afterStep = nullptr;
    playtest.Note("scenes", Tally(scenes));
    playtest.Note("windows", Tally(windows));
    playtest.Note("controls", paws.ControlsTried());
    playtest.Note("waysOut", waysOut);
    playtest.Note("returnsToMenu", memory.returns);
    playtest.Note("heldAtFirst", memory.baseline);
    playtest.Note("heldAtLast", memory.latest);
}

void Monkey::Play(Seconds duration) {
    end = Clock::RealNow() + duration.count();
    // The scene he starts in must be entered by hand. Without this mood.leavesAt would still be 0,
    // and he would set about leaving at once.
    EnterScene();
    try {
        // Left by exception alone. A SceneChanged merely starts the next spell, chosen afresh for
        // the scene now loaded; a runtime_error goes on to the caller.
        while (true) {
            try {
                GameLogic::init ? BattleSpell() : MenuSpell();
            } catch (const SceneChanged&) {
                // What was held down stays down, into the next scene.
            }
        }
    } catch (const TimeIsUp&) {
        // One last check that there is a way out. The end has passed by now, but `leaving` keeps
        // AfterStep from throwing TimeIsUp again.
        Leave();
    }
}

void Monkey::AfterStep() {
    if (Faults::Count() > 0) {
        playtest.ShotOfScreen("fault");
        throw std::runtime_error(Concat("a fault in ", Scenes::ActiveName(), " in frame ", Clock::Frame()));
    }
    if (watch) {
        watch();
    }
    if (Clock::Frame() % kFramesBetweenLooks == 0) {
        NoteWindows();
    }
    paws.Update();
    // The chance of a gesture in this frame. At 2 a second and a frame of 0.02 seconds it is 0.04.
    // There is at most one a frame, however high the pace.
    if (random.Value() < gesturesPerSecond * Clock::RealDelta()) {
        paws.Fidget(mood.staysOn ? Exits() : Names());
    }
    // Kept in a variable because EnterScene overwrites `scene`. EnterScene runs even while
    // leaving, so that the mood and the memory watch keep up with the scene.
    const bool changed = scene != Scenes::ActiveRoot();
    if (changed) {
        EnterScene();
    }
    if (!leaving && Clock::RealNow() >= end) {
        throw TimeIsUp{};
    }
    if (!leaving && changed) {
        throw SceneChanged{};
    }
}

void Monkey::EnterScene() {
    scene = Scenes::ActiveRoot();
    ++scenes[Scenes::ActiveName()];
    memory.SceneLoaded();
    mood = {.wildness = random.Pick(kWildnesses), .staysOn = random.Value() < kStayingShare};
    // In a battle he stays up to 420 seconds if he means to stay, and otherwise leaves after 40 at
    // most.
    const float stay = mood.staysOn ? kLongBattleVisit : random.Range(0.0f, kShortBattleVisit);
    mood.leavesAt = Clock::RealNow() + (GameLogic::init ? stay : random.Range(0.0f, kLongestMenuVisit));
}

// Counts openings, not looks: a window seen in three looks running counts once, and once more if
// it was gone for a look between. One that opens and closes between two looks is missed.
void Monkey::NoteWindows() {
    const List<std::string> before = std::exchange(openWindows, OpenWindows());
    for (const std::string& name : openWindows) {
        windows[name] += before.Contains(name) ? 0 : 1;
    }
}

void Monkey::MenuSpell() {
    if (Clock::RealNow() < mood.leavesAt) {
        // Left to chance he would hop from tab to tab, and get to the bottom of none.
        mood.staysOn = random.Value() < kStayingShare;
        FidgetFor(random.Range(0.0f, kLongestSpell));
        return;
    }
    Leave();
    // Should no battle come of it, he has another 12 seconds in the menu before he tries again. If
    // one loads, EnterScene replaces this.
    mood.leavesAt = Clock::RealNow() + kLongestSpell;
    SetOutForBattle();
}

/// He only goes as far as the button, so that the battle loads under his paws.
void Monkey::SetOutForBattle() {
    MenuBot menu(playtest);
    const PlayerData& record = GameData::init->playerData;
    if (record.playerLevel >= BaseWindow::kOpeningLevel && random.Value() < kBaseShare) {
        menu.OpenTab(BotMenuUI::kBaseTab);
        FidgetFor(random.Range(0.0f, kLongestSpell));
        // The fidgeting may have led away from the base, so the button need not be there. Then he
        // just returns, and a later spell tries again.
        if (const std::optional<Vec2> search = Playtest::FindWidget("SearchButton")) {
            playtest.Tap(*search);
        }
        return;
    }
    // Bounded by the number of maps as well as by the player's progress, so no level beyond the
    // last map is asked for. The draw starts at 0 and levels at 1, hence the + 1.
    const int level = random.Range(0, std::min(record.currentLevel, GameData::init->maps.Count())) + 1;
    menu.OpenLevelCard(level);
    playtest.TapWidget(Playtest::FindWidget("Hard") ? "Hard" : "Play");
}

void Monkey::BattleSpell() {
    const float seconds = random.Range(0.0f, kLongestSpell);
    if (Clock::RealNow() >= mood.leavesAt) {
        Leave();
    } else if (!CanFight()) {
        // Short spells, so that he soon looks again whether a window has closed or it is time to
        // leave.
        FidgetFor(1.0f);
    } else if (random.Value() < mood.wildness) {
        // With a wildness of 0.3, about three spells in ten go to the paws alone.
        FidgetFor(seconds);
    } else {
        CheckBattleRuns();
        // An earnest spell is long and free of gestures, to give the bots a fair chance at the
        // level. It takes a mood to stay and a blast grenade.
        const bool earnest = mood.staysOn && CarriesBlastGrenade() && random.Value() < kEarnestShare;
        gesturesPerSecond = earnest ? 0.0f : random.Pick(kPacesBesideBots);
        LetBotsPlay(earnest ? kEarnestSpell : seconds);
    }
}

// The gestures themselves come from AfterStep, as Wait steps the game. The pace stays set after
// the spell, until something else changes it.
void Monkey::FidgetFor(float seconds) {
    gesturesPerSecond = random.Pick(kPaces);
    playtest.Wait(Seconds(seconds));
}

void Monkey::LetBotsPlay(float seconds) {
    FightingBot fighter(playtest);
    std::optional<Wayfinder> wayfinder;
    if (!GameLogic::init->pvpMode) {
        wayfinder.emplace(fighter, PlayStyle::Careful);
    }
    // CanFight is asked before every step, since the step before may have ended the battle or
    // opened a window.
    for (const double until = Clock::RealNow() + seconds; Clock::RealNow() < until && CanFight();) {
        wayfinder ? wayfinder->Step() : fighter.Advance(GameLogic::init->Opponent()->transform->Position());
    }
    fighter.LetGo();
}

/// With every finger off it and no window open, time runs at its own pace and the fighter may walk.
void Monkey::CheckBattleRuns() {
    Rest();
    playtest.Tap({1.0f, 1.0f});
    const auto mayWalk = [] { return GameLogic::init->player->playerMovement->_activated; };
    // A battle that cannot be fought, such as a paused one, has a right to stand still and passes.
    // Asking CanFight first also makes sure that there is a player for mayWalk.
    const auto runs = [&] { return !CanFight() || (Clock::Scale() == 1.0f && mayWalk()); };
    if (!playtest.TryWaitUntil(runs, kRecoveryTime)) {
        playtest.ShotOfScreen("seized-up");
        throw std::runtime_error(Concat(Scenes::ActiveName(), " has seized up at time scale ", Clock::Scale(),
                                        mayWalk() ? "" : ", and the fighter cannot walk"));
    }
}

void Monkey::Rest() {
    // Must come before the step, or AfterStep could begin a new gesture in that very frame.
    gesturesPerSecond = 0.0f;
    paws.LetGo();
    playtest.Step();
}

void Monkey::Leave() {
    // Set before Rest, which already steps the game and could otherwise throw out of here.
    leaving = true;
    Rest();
    FindWayOut(playtest);
    leaving = false;
    // Reached only if FindWayOut has not thrown, so this counts the times that he did get out.
    ++waysOut;
}

}  // namespace tolvane
