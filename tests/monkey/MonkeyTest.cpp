/*
 * Lets a random player loose on the whole game for a set time and judges the printed result. Two
 * tests expect a clean run, and two spoil the game from the per-frame hook to prove that the
 * monkey notices.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/monkey/Monkey.h"
#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"
#include "tests/monkey/Veteran.h"

namespace tolvane {
namespace {

using testing::HasSubstr;

/// The playtest's result. `sabotage` is called after each frame.
std::string Play(Seconds duration, const std::filesystem::path& profile,
                 std::function<void()> sabotage = {}) {
    std::ostringstream out;
    Playtest({.session = {.profile = profile}}, out).Run([&](Playtest& playtest) {
        Monkey monkey(playtest);
        monkey.watch = sabotage;
        monkey.Play(duration);
    });
    return out.str();
}

TEST(MonkeyTest, ANewPlayerBreaksNothing) {
    const std::string result = Play(5min, {});
    EXPECT_THAT(result, HasSubstr(R"("ok":true)"));
    EXPECT_THAT(result, HasSubstr("Level1"));
}

TEST(MonkeyTest, AVeteranBreaksNothing) {
    // The temporary profile folder lives until the end of this statement, so it outlasts the run.
    EXPECT_THAT(Play(15min, Veteran().Path()), HasSubstr(R"("ok":true)"));
}

TEST(MonkeyTest, HeNoticesAMenuThatStaysBlocked) {
    const auto block = [] { GameData::init->blockMap = true; };
    EXPECT_THAT(Play(5s, Veteran().Path(), block), HasSubstr("there is no way out of Menu"));
}

TEST(MonkeyTest, HeNoticesWhatEachVisitLeavesBehind) {
    Ref<Entity> visited;
    const auto leak = [&] {
        // The remembered root limits the litter to one batch for each time the menu is loaded.
        if (Scenes::ActiveIndex() == GameData::kMenuScene && visited != Scenes::ActiveRoot()) {
            visited = Scenes::ActiveRoot();
            for (int i = 0; i < 200; ++i) {
                // Hung on GameData and not on the menu, so that loading the menu again does not
                // clear it away.
                Entity::Create("Litter", GameData::init->transform);
            }
            Scenes::Load("Menu");
        }
    };
    EXPECT_THAT(Play(1min, Veteran().Path(), leak), HasSubstr("the game has grown"));
}

}  // namespace
}  // namespace tolvane
