/*
 * Drives whole runs of the game through Playtest and judges them by what they print. PlayScript
 * wraps a Script in Run and collects the output, while Member picks a value out of the JSON
 * summary that closes it. Other tests build the Playtest themselves, to look at the world, the
 * profile or the answer of Run once the steps are done.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "apps/driver/PlaytestCommand.h"
#include "apps/driver/commands/Script.h"
#include "engine/widgets/Widgets.h"
#include "game/core/data/GameData.h"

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

// Searches from the back, because the steps print their own lines before the summary. The output
// must hold a summary, and the summary that member. Numbers and booleans come back as text too,
// such as "1" for one fault.
std::string Member(const std::string& output, std::string_view name) {
    return ParseJson(output.substr(output.rfind("{\"ok\"")))->Find(name)->text;
}

TEST(PlaytestTest, TheGameBootsIntoTheMenuAndOneSeedAlwaysPlaysOutTheSameWay) {
    const TemporaryFolder shots;
    const std::string script = "scene\n\n# Past the loading bar.\nwait 8\r\nscene\n";
    const std::string unseen = PlayScript(script);
    EXPECT_THAT(unseen, AllOf(testing::StartsWith("Boot\nMenu\n{\"ok\":true,\"faults\":0,"),
                              testing::EndsWith("}\n")));
    // The blank line and the comment take no game time, so only the wait of 8 seconds counts.
    EXPECT_NEAR(std::stof(Member(unseen, "gameSeconds")), 8.0f, 0.05f);

    // Taking pictures must not disturb the game, so the hash stays the same with them, while
    // another seed has to change it.
    EXPECT_EQ(Member(PlayScript(script, {.shots = shots.Path()}), "stateHash"), Member(unseen, "stateHash"));
    EXPECT_TRUE(exists(shots.Path() / "002-Menu.png"));
    EXPECT_NE(Member(PlayScript(script, {.seed = 2}), "stateHash"), Member(unseen, "stateHash"));
}

TEST(PlaytestTest, AScriptTapsLabelsTypesDragsAndReadsTheScreen) {
    std::ostringstream out;
    Playtest playtest({.scene = "Form"}, out);
    Content::AddFile("scenes/Form.yaml", R"(
        components: { Canvas: { width: 720 } }
        children:
          - template: ui/input_field
            with: { text: Your name }
            components: { Widget: { at: [0, 300], size: [400, 80] } }
          - { template: ui/slider, with: { value: 0 }, components: { Widget: { size: [400, 60] } } })");
    playtest.Start();
    // The canvas has its origin in the middle: the field at 300 is printed near 640 + 300 = 940.
    // The slider reaches from 160 to 560 across, so a drag that ends at 700 goes past its right
    // end and the value stops at exactly 1.
    Script("steps", "tap \"Your name\"\ntype Joe Dawn\ndrag 180 640 700 640 0.3\ntexts").Play(playtest);
    EXPECT_THAT(out.str(), testing::MatchesRegex("[0-9]+ 9[34][0-9] \"Joe Dawn\"\n"));
    EXPECT_EQ(World::Find<Slider>()->Value(), 1.0f);
    EXPECT_EQ(Faults::Count(), 0);
}

TEST(PlaytestTest, ClosingSavesWhatWasOnlyInMemory) {
    const TemporaryFolder profile;
    std::ostringstream out;
    Playtest playtest({.session = {.profile = profile.Path()}, .scene = "Menu"}, out);
    // The playtest is still alive when the file is read, so the record must be on disk by the time
    // Run returns.
    EXPECT_TRUE(playtest.Run([](Playtest&) { GameData::init->playerData.playerMoney = 4321; }));
    EXPECT_THAT(ReadWholeFile(profile.Path() / "prefs.json").value_or(""), HasSubstr(":4321"));
}

TEST(PlaytestTest, ABadLineFailsItByNumber) {
    for (const char* line : {"jump", "wait", "wait -1", "wait nan", "wait 1 2", "tap 10", "tap Play", "type",
                             "drag 1 2 3 4", "scene Menu", "tap \"No such label\""}) {
        // The blank line counts too, which puts the bad line third.
        const std::string output = PlayScript(Concat("wait 0.1\n\n", line));
        EXPECT_THAT(output, AllOf(HasSubstr("\"ok\":false"), HasSubstr("steps:3: "))) << line;
    }
}

TEST(PlaytestTest, ACaughtFaultFailsIt) {
    std::ostringstream out;
    EXPECT_FALSE(Playtest({}, out).Run([](Playtest&) { Faults::Report({}, "a test's own fault"); }));
    EXPECT_EQ(Member(out.str(), "faults"), "1");
}

TEST(PlaytestTest, VersusOpensTheBaseBuildsItByTouchesAndBothWinsAndLosesAgainstThePracticeBases) {
    std::ostringstream out;
    PlaytestCommand& versus = *PlaytestCommand::All().at("versus").command;
    EXPECT_TRUE(Playtest({}, out).Run([&](Playtest& playtest) { versus.Play(playtest); })) << out.str();

    const std::string output = out.str();
    const auto result = ParseJson(output.substr(output.rfind("{\"ok\"")));
    EXPECT_GE(std::stoi(result->Find("basePlaced")->text), 4) << output;
    const std::vector<Node>& matches = result->Find("matches")->items;
    ASSERT_EQ(matches.size(), 2u) << output;
    const auto member = [&](int match, std::string_view name) { return matches[match].Find(name)->text; };
    EXPECT_EQ(member(0, "won"), "true");
    EXPECT_EQ(member(1, "won"), "false");
    EXPECT_GT(std::stoi(member(0, "ratingAfter")), std::stoi(member(0, "ratingBefore")));
    EXPECT_THAT(member(0, "opponent"), testing::StartsWith("Bot "));
    EXPECT_EQ(member(1, "fightsInHistory"), "2");
}

}  // namespace
}  // namespace tolvane
