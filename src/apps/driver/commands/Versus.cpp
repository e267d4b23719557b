/*
 * Has a VersusBot reach and build the base, then play matches that it is told by turns to win and
 * to lose. The run fails when a rating moves against the result of its match, or when several
 * matches all end alike.
 */
#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/bot/VersusBot.h"

namespace tolvane {
namespace {

class Versus final : public PlaytestCommand {
public:
    void Declare(CommandLine& arguments) override {
        arguments.Number("--matches", matches, 1, kMostMatches, "How many matches to play");
    }

    /// He means to win every other match and to lose the rest, so a run of two or more must see both.
    void Play(Playtest& playtest) override {
        VersusBot bot(playtest);
        bot.ReachBase();
        bot.BuildBase();
        List<MatchReport> reports;
        int wins = 0;
        for (int match = 0; match < matches; ++match) {
            reports.push_back(bot.PlayMatch(match % 2 == 0));
            // Noted before the checks below, so a match that fails them is in the notes.
            playtest.Note("matches", reports);
            const MatchReport& report = reports.back();
            wins += report.won ? 1 : 0;
            // A rating that stays the same passes either way. From 1000 to 990 throws after a win
            // and passes after a loss.
            if (report.won ? report.ratingAfter < report.ratingBefore
                           : report.ratingAfter > report.ratingBefore) {
                throw std::runtime_error(Concat("the rating went from ", report.ratingBefore, " to ",
                                                report.ratingAfter, " after a ",
                                                report.won ? "win" : "loss"));
            }
        }
        playtest.Note("wins", wins);
        // A single match is bound to give none or all, so it is exempt. Of three matches, one or
        // two must be won.
        if (matches > 1 && (wins == 0 || wins == matches)) {
            throw std::runtime_error(Concat("won ", wins, " of ", matches, " matches"));
        }
    }

private:
    static constexpr int kMostMatches = 100;

    int matches = 2;
};

const RegisterCommand<Versus> registered("versus",
                                         "Play until the base opens, build it, then search and fight");

}  // namespace
}  // namespace tolvane
