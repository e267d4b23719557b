/*
 * Plays the loaded level and gathers a LevelReport on the way. Play runs one Attempt after
 * another, restarting in between, and reads the pay and the stars at the end. Attempt alternates
 * between moving through the Wayfinder and answering whatever interrupts it: a skill choice, a
 * prize or a defeat. The report is shared by all of these, so deaths and lowest health add up over
 * the attempts, while the seconds start again with each.
 */
#include "apps/driver/bot/LevelBot.h"

#include "apps/driver/bot/Route.h"
#include "apps/driver/bot/Wayfinder.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/results/LevelFailedGUI.h"
#include "game/ui/battle/skills/SkillSelection.h"

namespace tolvane {
namespace {

using Skill = SkillSO::SkillType;

constexpr int kMostAttempts = 3;
constexpr Vec2 kEmptySpot{0.5f, 0.3f};  ///< In screen widths.

// How long a player looks at each.
constexpr auto kFirstLook = 1s;
constexpr auto kSkillsLook = 3s;
constexpr auto kPrizeLook = 3s;
constexpr auto kDefeatLook = 3500ms;
constexpr auto kVictoryLook = 7s;
constexpr auto kTapAnswer = 500ms;

// ChooseSkill goes down this list and takes the first one on offer, so with Armor and Money shown
// it picks Armor.
constexpr std::array kSkillsBestFirst{Skill::Dmg,      Skill::RegenHP,        Skill::Armor,
                                      Skill::Hp,       Skill::Fortifications, Skill::MoveSpeed,
                                      Skill::Distance, Skill::RecoveryHP,     Skill::Money};

}  // namespace

void LevelReport::Describe(Fields& fields) {
    fields.Optional("level", level);
    fields.Optional("hard", hard);
    fields.Optional("won", won);
    fields.Optional("seconds", seconds);
    fields.Optional("deaths", deaths);
    fields.Optional("fellTo", fellTo);
    fields.Optional("lowestHealth", lowestHealth);
    fields.Optional("stars", stars);
    fields.Optional("playerLevel", playerLevel);
    fields.Optional("money", money);
    fields.Optional("gold", gold);
    fields.Optional("equipment", equipment);
}

void LevelReport::NoteRecord() {
    const PlayerData& record = GameData::init->playerData;
    playerLevel = record.playerLevel;
    money = record.playerMoney;
    gold = record.playerGold;
    // The record may be noted more than once for the same report. Empty slots are left out, so a
    // position in this list is not a slot number.
    equipment.clear();
    for (const ItemData& item : record.equiedItems) {
        if (!item.IsEmpty()) {
            equipment.push_back(item.id);
        }
    }
}

LevelBot::LevelBot(Playtest& playtest, PlayStyle style) : playtest(playtest), style(style) {}

LevelReport LevelBot::Play() {
    playtest.WaitUntil("a battle", [] { return static_cast<bool>(GameLogic::init); });
    report = {.level = std::string(Scenes::ActiveName()), .hard = GameData::init->settings->hardMode};
    report.won = Attempt();
    // The first attempt is counted already, so a careful player restarts at most twice and a
    // careless one not at all.
    for (int made = 1; !report.won && style == PlayStyle::Careful && made < kMostAttempts; ++made) {
        Restart();
        report.won = Attempt();
    }
    if (report.won) {
        // Comes before the stars and the record are read, so that the pay is in them.
        CollectPay();
    }
    report.stars = GameData::init->playerData.levels.at(Scenes::ActiveIndex()).starsBest;
    report.NoteRecord();
    return report;
}

bool LevelBot::Attempt() {
    const double start = Clock::RealNow();
    playtest.Wait(kFirstLook);
    // Both coordinates are scaled by the width: on a screen 1000 wide the tap lands at 500, 300,
    // whatever the height.
    playtest.Tap(kEmptySpot * Screen::Width());

    const Player& player = *GameLogic::init->player;
    Object listener;
    // Deaths are noted in the event's handler because the cause is handed over only there.
    GameLogic::init->e_gameOver.Subscribe(&listener, [this](DamageSource cause) {
        ++report.deaths;
        report.fellTo.push_back(Concat(cause, " at z ", RoundToInt(FighterPosition().z)));
    });
    // Each attempt gets its own fighter, so no timer or hazard carries over from a lost battle.
    FightingBot fighter(playtest, style);
    Wayfinder wayfinder(fighter, style);
    while (!GUI::inst->finished()) {
        report.seconds = RoundToInt(static_cast<float>(Clock::RealNow() - start));
        report.lowestHealth = std::min(report.lowestHealth, RoundToInt(player.Health() * 100.0f));
        if (watch) {
            watch();
        }
        // He moves only while alive with no window open. Everything below deals with an
        // interruption, after which the loop looks at the state afresh.
        if (player.IsAlive() && !GUI::activeWindow) {
            wayfinder.Step();
            continue;
        }
        fighter.LetGo();
        // The skill choice counts as an active window too, so it is tested first; otherwise
        // TakePrize would tap at an empty spot instead of a card.
        if (GUI::inst->skillSelection->IsOpen()) {
            ChooseSkill();
        } else if (GUI::activeWindow) {
            TakePrize();
        } else if (!Revive()) {
            return false;
        }
    }
    fighter.LetGo();
    return true;
}

void LevelBot::ChooseSkill() {
    playtest.Wait(kSkillsLook);
    playtest.ShotOfScreen("skills");
    // The loop in Attempt is held up while a window is handled, so the watcher gets an extra call
    // here.
    if (watch) {
        watch();
    }
    for (const Skill skill : kSkillsBestFirst) {
        if (const std::optional<Vec2> card = Playtest::FindLabel(Localize(EnumName(skill)))) {
            playtest.Tap(*card);
            break;
        }
    }
    playtest.WaitUntil("the skill choice to close", [] { return !GUI::activeWindow; });
}

void LevelBot::TakePrize() {
    playtest.Wait(kPrizeLook);
    playtest.ShotOfScreen("prize");
    // The tap is part of the condition and is repeated until the window is gone, in case one tap
    // is not enough.
    playtest.WaitUntil("the prize to be put away", [this] {
        playtest.Tap(kEmptySpot * Screen::Width());
        playtest.Wait(kTapAnswer);
        return !GUI::activeWindow;
    });
}

bool LevelBot::Revive() {
    playtest.WaitUntil("the defeat window", [] { return static_cast<bool>(World::Find<LevelFailedGUI>()); });
    playtest.Wait(kDefeatLook);
    playtest.ShotOfScreen("defeat");
    if (style == PlayStyle::Careful) {
        playtest.TapWidget("Revive");
    }
    // Being unable to revive is an ordinary answer here, hence the try. A careless player never
    // taps the button, so he waits out the 3.5 seconds and loses the attempt.
    return playtest.TryWaitUntil([] { return GameLogic::init->player->IsAlive(); }, kDefeatLook);
}

void LevelBot::Restart() {
    const Ref<GameLogic> lost = GameLogic::init;
    playtest.TapWidget("Restart");
    // The old battle is still there just after the tap, so testing for a battle alone could pass
    // too early. Holding on to the old one shows when it has gone and another has taken its place.
    playtest.WaitUntil("the level to start again", [lost] { return !lost && GameLogic::init; });
}

void LevelBot::CollectPay() {
    // Read before the long look, as the pay may arrive during it and would then never show as an
    // increase.
    const int before = GameData::init->playerData.playerMoney;
    playtest.Wait(kVictoryLook);
    playtest.WaitUntil("the pay", [before] { return GameData::init->playerData.playerMoney > before; });
    playtest.ShotOfScreen("victory");
}

}  // namespace tolvane
