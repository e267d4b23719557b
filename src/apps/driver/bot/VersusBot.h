#pragma once

#include "apps/driver/bot/CampaignBot.h"

namespace tolvane {

/// How a versus match went.
struct MatchReport {
    void Describe(Fields& fields);

    std::string opponent;
    int opponentRating = 0;
    bool meantToWin = false;
    bool won = false;
    int seconds = 0;  ///< Of the battle, on the player's clock.
    int lowestHealth = 100;
    int ratingBefore = 0;
    int ratingAfter = 0;
    int fightsInHistory = 0;
};

/// Plays the versus mode from the menu, by touches: the campaign until the base opens, the base editor, the
/// search and the battles.
class VersusBot {
public:
    explicit VersusBot(Playtest& playtest);

    /// Plays the levels of the campaign until the player's level opens the base.
    void ReachBase();
    /// Buys what the main building has room for and places it, card by card.
    void BuildBase();
    /// Searches, fights and comes back to the menu. A player who does not mean to win walks into the enemy's
    /// fire without throwing, and leaves by the pause window if he is still standing after a while.
    MatchReport PlayMatch(bool toWin);

private:
    struct Plan {
        int id;
        Vec3 spot;
    };

    /// Answers whether the object stands in the base.
    bool Place(const Plan& plan);
    /// Answers whether he could afford it.
    bool Buy(int id);
    /// Scrolls the strip until the card is on the screen.
    void BringIntoView(int id);
    void DragCard(Vec2 card, Vec2 finger);
    /// Looks at the main building's card, and buys the next level if he can.
    void Upgrade();
    void Fight(bool toWin, MatchReport& report);
    void GiveUp();

    Playtest& playtest;
    MenuBot menu;
    CampaignBot campaign;
};

}  // namespace tolvane
