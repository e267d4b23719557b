#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "apps/driver/commands/Script.h"
#include "engine/scene/Essentials.h"

namespace tolvane {
namespace {

using namespace engine;
using testing::AllOf;
using testing::HasSubstr;

/// Plays a script in the real game, and answers what was printed.
std::string PlayScript(const std::string& script, const PlaytestOptions& options = {}) {
    std::ostringstream out;
    Playtest(options, out).Run([&](Playtest& playtest) { Script("steps", script).Play(playtest); });
    return out.str();
}

std::string Member(const std::string& output, std::string_view name) {
    return ParseJson(output.substr(output.rfind("{\"ok\"")))->Find(name)->text;
}

TEST(PlaytestTest, TheGameBootsIntoTheMenuAndOneSeedAlwaysPlaysOutTheSameWay) {
    const TemporaryFolder shots;
    const std::string script = "scene\n\n# Past the loading bar.\nwait 8\r\nscene\n";
    const std::string unseen = PlayScript(script);
    EXPECT_THAT(unseen, AllOf(testing::StartsWith("Boot\nMenu\n{\"ok\":true,\"faults\":0,"),
                              testing::EndsWith("}\n")));
    EXPECT_NEAR(std::stof(Member(unseen, "gameSeconds")), 8.0f, 0.05f);

    EXPECT_EQ(Member(PlayScript(script, {.shots = shots.Path()}), "stateHash"), Member(unseen, "stateHash"));
    EXPECT_TRUE(exists(shots.Path() / "002-Menu.png"));
    EXPECT_NE(Member(PlayScript(script, {.seed = 2}), "stateHash"), Member(unseen, "stateHash"));
}

TEST(PlaytestTest, ABadLineFailsItByNumber) {
    for (const char* line : {"jump", "wait", "wait -1", "wait nan", "wait 1 2", "tap 10", "tap Play", "type",
                             "drag 1 2 3 4", "scene Menu", "tap \"No such label\""}) {
        const std::string output = PlayScript(Concat("wait 0.1\n\n", line));
        EXPECT_THAT(output, AllOf(HasSubstr("\"ok\":false"), HasSubstr("steps:3: "))) << line;
    }
}

TEST(PlaytestTest, ACaughtFaultFailsIt) {
    std::ostringstream out;
    EXPECT_FALSE(Playtest({}, out).Run([](Playtest&) { Faults::Report({}, "a test's own fault"); }));
    EXPECT_EQ(Member(out.str(), "faults"), "1");
}

}  // namespace
}  // namespace tolvane
