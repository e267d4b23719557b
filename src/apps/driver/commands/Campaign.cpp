#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/bot/LevelBot.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"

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
        reports.push_back(LevelBot(playtest, careless ? PlayStyle::Careless : PlayStyle::Careful).Play());
        playtest.Note("levels", reports);
        if (!reports.back().won) {
            throw std::runtime_error(Concat("lost ", reports.back().level));
        }
    }

private:
    static constexpr int kLevels = 5;
    int levels = kLevels;
    bool hard = false;
    bool careless = false;
    List<LevelReport> reports;
};

const RegisterCommand<Campaign> registered("campaign", "Play the levels in order, or the one --scene names");

}  // namespace
}  // namespace tolvane
