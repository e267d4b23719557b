#pragma once

#include "apps/driver/bot/FightingBot.h"

namespace tolvane {

/// How a level went.
struct LevelReport {
    void Describe(Fields& fields);
    /// Takes the player's level, money, gold and equipment as they are now.
    void NoteRecord();

    std::string level;
    bool hard = false;
    bool won = false;
    int seconds = 0;  ///< Of the last attempt, on the player's clock.
    int deaths = 0;
    List<std::string> fellTo;  ///< The cause and the place of each.
    int lowestHealth = 100;    ///< Percent.
    int stars = 0;

    // Afterwards.
    int playerLevel = 0;
    int money = 0;
    int gold = 0;
    List<int> equipment;
};

/// Plays the campaign level that is loaded, from its first touch to its victory window.
class LevelBot {
public:
    explicit LevelBot(Playtest& playtest, PlayStyle style = PlayStyle::Careful);

    /// Leaves the victory window open, or the defeat window once he has given up. When he gets no further it
    /// throws, saying where and why.
    LevelReport Play();

    /// Called between moves.
    std::function<void()> watch;

private:
    /// Answers whether it reached the victory window.
    bool Attempt();
    void ChooseSkill();
    void TakePrize();
    /// Answers whether he could pay for it.
    bool Revive();
    void Restart();
    void CollectPay();

    Playtest& playtest;
    const PlayStyle style;
    LevelReport report;
};

}  // namespace tolvane
