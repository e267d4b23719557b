// When, where and whether the client's callbacks run.

#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "tests/online/rig/Deployment.h"
#include "tests/online/rig/Player.h"

namespace tolvane::online {
namespace {

using namespace rig;
using namespace testing;
using namespace std::chrono_literals;

// The tests change the settings before they make a Player from them. The deployment is declared
// first because the settings are made from it.
class DeliveryTest : public Test {
protected:
    Deployment builtIn{Backend::BuiltIn};
    ClientSettings settings = builtIn.NextClient("phone");
};

TEST_F(DeliveryTest, CallbacksRunInOrderOnThePumpingThreadUnlessTheirOwnerIsGone) {
    Player player(settings);
    ASSERT_EQ(player.Register("ANN"), "");
    std::vector<int> heard;
    auto window = std::make_shared<int>();
    // The third report belongs to the window and the others to the player.
    for (const int score : {1, 2, 3}) {
        player.client.ReportScore(std::to_string(score), kRatingLeaderboard,
                                  score == 3 ? window : player.owner,
                                  [&heard, score, main = std::this_thread::get_id()](bool) {
                                      EXPECT_EQ(std::this_thread::get_id(), main);
                                      heard.push_back(score);
                                  });
    }
    // The owner goes before any reply has been pumped. Its callback is dropped, but the report
    // itself still arrives, as the score of 3 shows.
    window.reset();
    EXPECT_EQ(player.Page(1, 1).localUserScore.value, 3);
    EXPECT_THAT(heard, ElementsAre(1, 2));
}

TEST_F(DeliveryTest, ACallbackThatThrowsCostsNoOtherItsAnswer) {
    // In lockstep the answers wait for the next Pump, so both are due at the same time.
    settings.lockstep.emplace();
    Player player(settings);
    bool heard = false;
    player.client.GetServerInfo(player.owner, [](auto...) { throw std::logic_error("a fault in the game"); });
    player.client.GetServerInfo(player.owner, [&](bool success, auto) { heard = success; });
    // The exception reaches whoever pumps. The answers queued behind it must stay for the next
    // call.
    EXPECT_THROW(player.client.Pump(0), std::logic_error);
    player.client.Pump(0);
    EXPECT_TRUE(heard);
}

TEST_F(DeliveryTest, AReplyKeepsNewerChangesAndASaveAtExitStillArrives) {
    {
        Player player(settings);
        ASSERT_EQ(player.Register("ANN"), "");
        player.Own().Save(player.client, player.owner, nullptr);
        // Changed after the save was sent and before its reply is pumped. The reply carries the
        // old rating and must not overwrite the 16.
        player.Own().customData[kRatingKey] = 16;
        ASSERT_TRUE(player.Info());
        EXPECT_EQ(RatingOf(player.Own()), 16);
        // The player is destroyed without another pump, so the callback must not run, yet the next
        // run has to find the 16.
        player.Own().Save(player.client, player.owner, [](auto...) { ADD_FAILURE(); });
    }
    Player nextRun(settings);
    ASSERT_EQ(nextRun.Authenticate("ANN"), "");
    EXPECT_EQ(RatingOf(nextRun.Own()), 16);
}

TEST_F(DeliveryTest, RecordsAreOfTheGamesTypeAndReadThroughItsReader) {
    struct GameUser : OnlineUser {
        void FromHashtable(const Hashtable& table) override {
            // The base has to fill the record first, because RatingOf reads from it.
            OnlineUser::FromHashtable(table);
            rating = RatingOf(*this);
        }
        // Still -1 if a record was made without passing through the reader above.
        std::int64_t rating = -1;
    };
    settings.practiceBases = TOLVANE_CONTENT "/practice/bases.yaml";
    ASSERT_EQ(Player(settings).Register("ANN", 12), "");
    Player player(settings);
    player.client.SetUserType<GameUser>();
    ASSERT_EQ(player.Authenticate("ANN"), "");
    EXPECT_EQ(dynamic_cast<GameUser&>(player.Own()).rating, 12);
    EXPECT_GE(dynamic_cast<GameUser&>(*player.Load(1)).rating, 0);

    GameUser copy;
    // Copying goes through the same reader, hence the rating of 12, but the copy does not count as
    // logged in.
    copy.FromUser(player.Own());
    EXPECT_THAT(std::tuple(copy.id, copy.rating, copy.authenticated), FieldsAre(player.Own().id, 12, false));
}

TEST_F(DeliveryTest, InLockstepAnswersComeWithTheNextPumpAndASeedRepeats) {
    // Each run gets a fresh deployment, so the seed is all that can make two runs differ.
    const auto play = [](std::uint64_t seed) {
        Deployment fresh(Backend::BuiltIn);
        ClientSettings settings = fresh.NextClient("phone");
        settings.lockstep = {seed};
        settings.practiceBases = TOLVANE_CONTENT "/practice/bases.yaml";
        Player player(settings);
        player.client.Connect();
        player.client.Pump(3600);
        EXPECT_TRUE(player.client.isInitialized());
        // The service time follows what was pumped and not the machine's clock, so it can be
        // compared exactly.
        EXPECT_EQ(player.Info().value().time, std::chrono::sys_days(2030y / 1 / 1) + 13h);
        EXPECT_EQ(player.Register("ANN"), "");
        std::vector<UserId> found;
        // A series of 30 choices, so that two seeds hardly give the same one by chance.
        for (int i = 0; i < 30; ++i) {
            found.push_back(player.Search(0, 10'000, 1).at(0));
        }
        return std::tuple(found, player.Own().id, player.client.serviceId());
    };
    EXPECT_EQ(play(1), play(1));
    EXPECT_NE(std::get<0>(play(1)), std::get<0>(play(2)));
}

TEST_F(DeliveryTest, ADamagedDatabaseIsReportedAndLeftAlone) {
    settings.databaseFile = builtIn.folder.path / "damaged.db";
    const std::string rubbish(4096, 'x');
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // client opens it.
    std::ofstream(settings.databaseFile) << rubbish;
    std::string log;
    settings.log = [&log](const std::string& line) { log += line; };
    Player player(settings);
    player.client.Connect();
    player.PumpUntil([&] { return !log.empty(); });
    EXPECT_THAT(log, HasSubstr("not a database"));
    EXPECT_FALSE(player.client.isInitialized());
    // The file must keep its bytes, since a player's damaged data might still be rescued.
    EXPECT_EQ(ReadFile(settings.databaseFile), rubbish);
}

TEST_F(DeliveryTest, KeepsTryingToStartWhileTheServerIsDown) {
    // Has an address already but does not answer before Start.
    Server server("sqlite://" + (builtIn.folder.path / "server.db").string());
    settings.address = server.Address();
    Player player(settings);
    player.client.Connect();
    EXPECT_FALSE(player.Info());
    EXPECT_FALSE(player.client.isInitialized());
    server.Start();
    // The one Connect from before the start is enough, as the client repeats the attempt by
    // itself.
    player.PumpUntil([&] { return player.client.isInitialized(); });
    // With a server address set, no local database may be created.
    EXPECT_FALSE(std::filesystem::exists(settings.databaseFile));
}

// The limit holds for all three requests at once, so their waits must run side by side and not one
// after another.
TEST_F(DeliveryTest, RequestsToASilentServerFailTogetherWithinTenSeconds) {
    Socket silent = Socket::Reserve();
    silent.PlayDead();
    settings.address = "http://127.0.0.1:" + std::to_string(silent.Port());
    Player player(settings);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        player.client.GetServerInfo(player.owner, [&](bool success, auto) { failures += !success; });
    }
    // A pump must return at once and not wait for the silent server.
    player.client.Pump(0);
    EXPECT_EQ(failures, 0);
    player.PumpUntil([&] { return failures == 3; });
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(DeliveryTest, PlainHttpIsForLoopbackOnly) {
    for (const char* address :
         {"http://localhost:1", "http://127.0.0.2/", "http://[::1]:1", "https://a.example"}) {
        EXPECT_NO_THROW(OnlineClient({.address = address})) << address;
    }
    // Some of these merely look local: one host name just begins with the loopback number, and in
    // another localhost is the user name before the at sign. A private network address is not
    // loopback either, and the last one lacks a scheme.
    for (const char* address : {"http://a.example", "http://127.0.0.1.example", "http://localhost@a.example",
                                "http://10.0.0.1", "file:///etc/passwd", "ftp://localhost", "localhost:80"}) {
        EXPECT_THROW(OnlineClient({.address = address}), std::invalid_argument) << address;
    }
}

}  // namespace
}  // namespace tolvane::online
