/*
 * Sends a Tourist round the game and notes what it has seen, whether the visit ends normally or
 * throws.
 */
#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/tour/Tourist.h"

namespace tolvane {
namespace {

class Tour final : public PlaytestCommand {
public:
    void Play(Playtest& playtest) override {
        Tourist tourist(playtest);
        try {
            tourist.Visit();
        } catch (...) {
            playtest.Note("seen", tourist.Seen());
            // Passes on the same exception, so the run still fails for its first cause.
            throw;
        }
        playtest.Note("seen", tourist.Seen());
    }
};

const RegisterCommand<Tour> registered("tour", "Visit every screen and window, and take a picture of each");

}  // namespace
}  // namespace tolvane
