/*
 * Lets a Monkey loose on the game for a number of minutes, ten unless told otherwise.
 */
#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/monkey/Monkey.h"

namespace tolvane {
namespace {

class MonkeyCommand final : public PlaytestCommand {
public:
    void Declare(CommandLine& arguments) override {
        arguments.Number("--minutes", minutes, 1, kMostMinutes, "How much of the game's time to play for");
    }

    // The Monkey is a temporary that lasts until this statement ends, so its destructor writes its
    // notes once Play returns, or as an exception unwinds.
    void Play(Playtest& playtest) override { Monkey(playtest).Play(std::chrono::minutes(minutes)); }

private:
    static constexpr int kMostMinutes = 24 * 60;

    int minutes = 10;
};

const RegisterCommand<MonkeyCommand> registered("monkey", "Touch, type and pause at random, to find faults");

}  // namespace
}  // namespace tolvane
