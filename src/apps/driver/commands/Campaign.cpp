/*
 * Has one CampaignBot play levels 1 up to the chosen number from the menu, then the same levels
 * again as hard runs if asked. When a battle is already loaded, GameLogic::init is set and the bot
 * plays just that one, so the level count and the hard flag have no effect.
 */
#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/bot/CampaignBot.h"
#include "game/core/battle/GameLogic.h"

namespace tolvane {
namespace {

class Campaign final : public PlaytestCommand {
public:
    void Declare(CommandLine& arguments) override {
        arguments.Number("--levels", levels, 1, kLevels, "How many levels to play");
        arguments.Flag("--hard", hard, "Then play them again as hard runs");
        arguments.Flag("--careless", careless, "Walk straight on, never dodge, and stop at the first defeat");
    }

    void Play(Playtest& playtest) override {
        CampaignBot bot(playtest, careless ? PlayStyle::Careless : PlayStyle::Careful);
        if (GameLogic::init) {
            bot.PlayLoadedLevel();
            return;
        }
        for (int level = 1; level <= levels; ++level) {
            bot.PlayFromMenu(level);
        }
        // The flag stands in the loop's condition, so without it the body is skipped. With two
        // levels and the flag set, the order is 1, 2, 1 hard, 2 hard.
        for (int level = 1; hard && level <= levels; ++level) {
            bot.PlayFromMenu(level, true);
        }
    }

private:
    static constexpr int kLevels = 5;

    int levels = kLevels;
    bool hard = false;
    bool careless = false;
};

const RegisterCommand<Campaign> registered("campaign",
                                           "Play the levels from the menu, or the one --scene names");

}  // namespace
}  // namespace tolvane
