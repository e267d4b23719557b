// The rules, against requests that an honest client would never send.

#include <fstream>
#include <set>

#include <gmock/gmock.h>

#include "online/service/PracticeBases.h"
#include "online/service/Service.h"
#include "online/service/Throttle.h"
#include "tests/online/rig/Machine.h"

namespace tolvane::online {
namespace {

using namespace testing;
using namespace std::literals;
using Session = SessionReply<Hashtable>;

const std::string kPassword = "a-password-to-look-for";
const std::string kDeviceKey = "a-device-key-to-look-for";

class ServiceTest : public Test {
protected:
    template <class Message>
    Response Send(const Message& message, const Session& as = {}, const std::string& peer = "") {
        return service->Handle(
            {.path = Message::kPath, .token = as.token, .body = Encode(message), .peer = peer});
    }

    template <class Message>
    typename Message::Reply Ask(const Message& message, const Session& as = {}) {
        return Decode<typename Message::Reply>(Send(message, as).body);
    }

    /// Each from an address of its own: new accounts are throttled by address.
    Session Join(const std::string& login, Value rating = 0, Table appCustomData = {}) {
        const RegisterRequest joining{{login, kPassword, kDeviceKey}, {{kRatingKey, rating}}, appCustomData};
        return Decode<Session>(Send(joining, {}, "address of " + login).body);
    }

    /// Makes the match whose result `Match` then saves: the search that gives `as` that opponent.
    void Find(const Session& as, UserId opponent) {
        const std::string rating = ToText(Ask(LoadRequest{opponent}, as).customData.at(kRatingKey));
        using enum CustomDataCondition::Operator;
        const auto found = Ask(
            SearchRequest{{{kRatingKey, GreaterOrEqual, rating}, {kRatingKey, LowerOrEqual, rating}}}, as);
        ASSERT_THAT(found.users, ElementsAre(Field(&Hashtable::id, opponent)));
    }

    static SaveRequest Match(UserId target, UserId named, std::int64_t score) {
        return {
            target, {{kRatingKey, 9999}}, {{kHistoryKey, Encode(FightHistory{{{"Forged", named, score}}})}}};
    }

    rig::Folder folder;
    ServiceSettings settings{.databaseUrl = "sqlite://" + (folder.path / "online.db").string(),
                             .clock = std::make_shared<ServiceClock>(ServiceClock::Pace::Standing),
                             .seed = 1,
                             .passwordEffort = secrets::Effort::Least};
    std::optional<Service> service{settings};
};

TEST_F(ServiceTest, BadRequestsGetAClearRefusalAndChangeNothing) {
    const Session ann = Join("ANN", 5);
    const std::string before = Send(LoadRequest{ann.user.id}, ann).body;
    const auto saving = [](const std::string& value) {
        return R"({"id":1,"customData":{"Rating":6},"appCustomData":{"nickName":)" + value + "}}";
    };
    const auto searching = [](const std::string& key, const std::string& value, int count) {
        return Encode(SearchRequest{{{.key = key, .value = value}}, count});
    };
    const struct {
        std::string path, body;
        int status;
        std::string hint;
    } cases[] = {
        {"/v1/save", "", 400, "not JSON"},
        {"/v1/save", saving("\"cut"), 400, "not JSON"},
        {"/v1/save", saving("\"\xC3\x28\""), 400, "UTF-8"},
        {"/v1/save", saving(R"("\ud800")"), 400, "UTF-8"},
        {"/v1/save", saving("1") + "\0junk"s, 400, "not JSON"},
        {"/v1/save", saving(std::string(100'000, '[') + std::string(100'000, ']')), 400, "nested"},
        {"/v1/save", saving("1.5"), 400, "texts and integers"},
        {"/v1/save", saving("9223372036854775808"), 400, "64-bit"},
        {"/v1/save", saving('"' + std::string(kMaxBodyBytes, 'x') + '"'), 413, "too large"},
        {"/v1/save", "[]", 400, "object"},
        {"/v1/save", R"({"id":1})", 400, "customData"},
        {"/v1/load", R"({"id":"1 OR 1=1"})", 400, "integer"},
        {"/v1/search", searching("1=1", "0", 1), 400, "Only Rating"},
        {"/v1/search", searching("Rating", "0 OR 1=1", 1), 400, "decimal"},
        {"/v1/search", searching("Rating", "0", -1), 400, "count"},
        {"/v1/score", Encode(ScoreRequest{"other", "1"}), 404, "leaderboard"},
        {"/v1/leaderboard", Encode(LeaderboardRequest{kRatingLeaderboard, INT64_MIN, 1}), 400, "page"},
        {"/v1/leaderboard", Encode(LeaderboardRequest{kRatingLeaderboard, 1, 101}), 400, "page"},
        {"/v1/register", Encode(RegisterRequest{{"Practice 1", kPassword, kDeviceKey}}), 400, "userName"},
        {"/v1/register", Encode(RegisterRequest{{"BOB", kPassword, ""}}), 400, "deviceKey"},
        {"/v2/save", saving("1"), 404, "operation"},
        {"/health", "", 405, "GET"},
    };
    for (const auto& [path, body, status, hint] : cases) {
        const Response response = service->Handle({.path = path, .token = ann.token, .body = body});
        EXPECT_EQ(response.status, status) << path << ' ' << hint;
        EXPECT_THAT(Decode<ErrorReply>(response.body).message, HasSubstr(hint));
    }
    EXPECT_EQ(Send(LoadRequest{ann.user.id}, ann).body, before);
    EXPECT_EQ(Send(LoadRequest{ann.user.id + 1}, ann).status, 404);
}

TEST_F(ServiceTest, ARecordCannotBeGrownPastTheLimitKeyByKey) {
    const Session ann = Join("ANN");
    const std::string half(kMaxBodyBytes / 2, 'x');
    EXPECT_EQ(Send(SaveRequest{ann.user.id, {}, {{"a", half}}}, ann).status, 200);
    EXPECT_EQ(Send(SaveRequest{ann.user.id, {}, {{"b", half}}}, ann).status, 413);
}

TEST_F(ServiceTest, EveryOperationOnRecordsNeedsALiveToken) {
    const Session ann = Join("ANN");
    const auto statuses = [&](const Session& as) {
        return std::array{Send(LoadRequest{1}, as).status, Send(SaveRequest{1}, as).status,
                          Send(SearchRequest(), as).status,
                          Send(ScoreRequest{kRatingLeaderboard, "1"}, as).status,
                          Send(LeaderboardRequest{kRatingLeaderboard}, as).status};
    };
    EXPECT_THAT(statuses({}), Each(401));
    EXPECT_THAT(statuses({.token = secrets::Digest(ann.token)}), Each(401));
    settings.clock->Advance(24h - 1s);
    EXPECT_THAT(statuses(ann), Each(200));
    settings.clock->Advance(1s);
    EXPECT_THAT(statuses(ann), Each(401));
}

TEST_F(ServiceTest, SecretsAreStoredOnlyAsHashesAndNeverSent) {
    const Session ann = Join("ANN");
    const std::string reply = Send(LoginRequest{{"ANN", kPassword, kDeviceKey}}).body;
    service.reset();
    const std::string stored = rig::ReadFile(folder.path / "online.db");
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {kPassword, kDeviceKey, ann.token}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
        EXPECT_THAT(reply,
                    Not(AnyOf(HasSubstr(secret), HasSubstr(secrets::Digest(secret)), HasSubstr("argon"))));
    }
}

TEST_F(ServiceTest, FailedLoginsAreThrottledWithoutLockingOutTheOwner) {
    Join("ANN");
    const LoginRequest right{{"ANN", kPassword, kDeviceKey}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Send(LoginRequest{{"ANN", kPassword, kDeviceKey + "?"}}, {}, "guesser").status, 401);
    }
    EXPECT_EQ(Send(right, {}, "guesser").status, 429);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Send(right, {}, "owner").status, 200);
    }
    settings.clock->Advance(60s);
    EXPECT_EQ(Send(right, {}, "guesser").status, 200);

    // New names bring no new attempts: the address has its own.
    int failed = 0;
    while (
        Send(LoginRequest{{"NAME" + std::to_string(failed), kPassword, kDeviceKey}}, {}, "guesser").status ==
        401) {
        ++failed;
    }
    EXPECT_EQ(failed, 30);
    EXPECT_EQ(Send(LoginRequest{{"ANYONE", kPassword, kDeviceKey}}, {}, "guesser").status, 429);
    EXPECT_EQ(Send(LoginRequest{{"ANN", kPassword, kDeviceKey + "?"}}, {}, "guesser").status, 429);
    EXPECT_EQ(Send(right, {}, "owner").status, 200);
    EXPECT_EQ(Send(right, {}, "guesser").status, 200) << "a player behind the guesser's address";
    settings.clock->Advance(10s);
    EXPECT_EQ(Send(LoginRequest{{"ANYONE", kPassword, kDeviceKey}}, {}, "guesser").status, 401);
}

TEST(ThrottleTest, ACrowdOfNewNamesTakesTheSlotsThatRestedLongestAndNeverTheHeldBackOnes) {
    Throttle throttle(5, 60s, 8);  // One set of slots, which every name shares.
    const auto now = std::chrono::sys_seconds(std::chrono::hours(24 * 365 * 60));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(throttle.TryTake("guesser", now));
    }
    ASSERT_FALSE(throttle.TryTake("guesser", now));
    for (int i = 0; i < 10'000; ++i) {
        ASSERT_TRUE(throttle.TryTake("name " + std::to_string(i), now));
    }
    EXPECT_FALSE(throttle.TryTake("guesser", now)) << "forgotten in a crowd";
    EXPECT_TRUE(throttle.TryTake("guesser", now + 60s));
}

TEST_F(ServiceTest, NewAccountsAreThrottledByAddressAndKeptSmall) {
    const auto join = [&](const std::string& login, const std::string& from, std::size_t padding = 0) {
        const RegisterRequest joining{
            {login, kPassword, kDeviceKey}, {{kRatingKey, 0}}, {{"padding", std::string(padding, 'x')}}};
        return Send(joining, {}, from).status;
    };
    EXPECT_EQ(join("BIG", "crowd", 16 * 1024), 413);
    EXPECT_EQ(join("SMALL", "crowd", 16 * 1024 - 100), 200);
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(join("NEW" + std::to_string(i), "crowd"), 200);
    }
    EXPECT_EQ(join("SMALL", "crowd"), 409) << "a reinstall, which costs nothing";
    EXPECT_EQ(join("ONEMORE", "crowd"), 429);
    EXPECT_EQ(join("ELSEWHERE", "home"), 200);
    EXPECT_EQ(Send(LoginRequest{{"NEW1", kPassword, kDeviceKey}}, {}, "crowd").status, 200);
    settings.clock->Advance(30s);
    EXPECT_EQ(join("ONEMORE", "crowd"), 200);

    // When the lane of new accounts is full, a reinstall still learns that its login is taken.
    const auto whenBusy = [&](const auto& message) {
        return service->HandleWhenBusy({.path = message.kPath, .body = Encode(message), .peer = "home"})
            .status;
    };
    EXPECT_EQ(whenBusy(RegisterRequest{{"NEW1", kPassword, kDeviceKey}, {}, {}}), 409);
    EXPECT_EQ(whenBusy(RegisterRequest{{"FREE", kPassword, kDeviceKey}, {}, {}}), 503);
    EXPECT_EQ(whenBusy(LoginRequest{{"NEW1", kPassword, kDeviceKey}}), 503);
    EXPECT_EQ(Send(LoginRequest{{"FREE", kPassword, kDeviceKey}}).status, 401);
}

TEST_F(ServiceTest, AnotherPlayersRecordChangesOnlyAsOneMatchWould) {
    std::string longName = "x";
    while (longName.size() < 10'000) {
        longName += "Ж";
    }
    const Session ann = Join("ANN", 0, {{kNickNameKey, longName}});
    const UserId bob = Join("BOB", 10, {{kHistoryKey, "broken {"}}).user.id;

    SaveRequest withExtraKey = Match(bob, ann.user.id, 1);
    withExtraKey.appCustomData[kPlayerDataKey] = "{}";
    for (const SaveRequest& forged :
         {Match(bob, ann.user.id, 33), Match(bob, ann.user.id, INT64_MIN), Match(bob, bob, 1), withExtraKey,
          SaveRequest{bob, {{kRatingKey, 11}}}, SaveRequest{bob, {{kRatingKey, 11}}, {{kHistoryKey, 0}}}}) {
        EXPECT_EQ(Send(forged, ann).status, 403) << Encode(forged);
    }

    Find(ann, bob);
    const Hashtable record = Ask(Match(bob, ann.user.id, -16), ann);
    EXPECT_EQ(record.customData.at(kRatingKey), Value(0));
    EXPECT_EQ(ToText(record.appCustomData.at(kHistoryKey)),
              R"({"fights":[{"playerName":")" + longName.substr(0, 95) + R"(","playerID":1,"score":-16}]})");
}

TEST_F(ServiceTest, MatchResultsAreThrottledPerWriterAfterABurst) {
    const Session ann = Join("ANN");
    std::vector<Session> opponents;
    for (int i = 0; i < 22; ++i) {
        opponents.push_back(Join("P" + std::to_string(i), 100 + 10 * i));
    }
    const auto fight = [&](int i) {
        Find(ann, opponents[i].user.id);
        return Send(Match(opponents[i].user.id, ann.user.id, -1), ann).status;
    };
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(fight(i), 200);
    }
    EXPECT_EQ(fight(20), 429);
    EXPECT_EQ(Send(Match(ann.user.id, opponents[0].user.id, 1), opponents[0]).status, 200);
    settings.clock->Advance(5s);
    EXPECT_EQ(Ask(Match(opponents[20].user.id, ann.user.id, 1), ann).customData.at(kRatingKey), Value(301));
    EXPECT_EQ(fight(21), 429);
}

TEST_F(ServiceTest, AResultIsTakenOnlyOnceForEachMatchTheSearchMade) {
    const Session ann = Join("ANN", 100), bob = Join("BOB", 2000), cat = Join("CAT", 2001);
    const UserId other = Join("OTHER", 900).user.id;
    const auto status = [&](const Session& writer, const Session& into) {
        return Send(Match(into.user.id, writer.user.id, -32), writer).status;
    };
    EXPECT_EQ(status(ann, bob), 403) << "no search";
    Find(ann, other);
    EXPECT_EQ(status(ann, bob), 403) << "the search gave another";
    Find(cat, bob.user.id);
    EXPECT_EQ(status(ann, bob), 403) << "the search gave him to another";

    Find(ann, bob.user.id);
    Find(ann, other);
    EXPECT_EQ(status(ann, bob), 403) << "a later search takes the place of the one before";
    Find(ann, bob.user.id);
    EXPECT_EQ(status(ann, bob), 200);
    EXPECT_EQ(status(ann, bob), 403) << "settled already";
    const std::string rating = ToText(Ask(LoadRequest{bob.user.id}, ann).customData.at(kRatingKey));
    using enum CustomDataCondition::Operator;
    EXPECT_THAT(
        Ask(SearchRequest{{{kRatingKey, GreaterOrEqual, rating}, {kRatingKey, LowerOrEqual, rating}}}, ann)
            .users,
        IsEmpty())
        << "a miss, as in the game";
    EXPECT_EQ(status(ann, bob), 403) << "the same opponent again within the pause";
    settings.clock->Advance(50s);
    Find(ann, bob.user.id);
    EXPECT_EQ(status(ann, bob), 200) << "after the pause";
    EXPECT_EQ(status(cat, bob), 200);

    EXPECT_EQ(status(bob, ann), 200) << "one return match for the one who lost";
    EXPECT_EQ(status(bob, ann), 403);
    EXPECT_EQ(Ask(LoadRequest{bob.user.id}, bob).customData.at(kRatingKey), Value(2000 - 3 * 32));

    settings.clock->Advance(50s);
    Find(cat, bob.user.id);
    settings.clock->Advance(1h);
    EXPECT_EQ(status(cat, bob), 403) << "expired";
}

TEST_F(ServiceTest, WhoeverLostHasOneReturnMatchWhicheverOfThemSearched) {
    const Session ann = Join("ANN", 1000), bob = Join("BOB", 1000);
    const auto status = [&](const Session& writer, const Session& into, std::int64_t score) {
        return Send(Match(into.user.id, writer.user.id, score), writer).status;
    };
    Find(ann, bob.user.id);
    ASSERT_EQ(status(ann, bob, 16), 200) << "ann searched, and lost";
    EXPECT_EQ(status(bob, ann, -16), 403) << "bob won: his fight has no revenge button";
    EXPECT_EQ(status(ann, bob, -16), 200) << "ann's revenge, which she won";
    EXPECT_EQ(status(ann, bob, -16), 403);
    EXPECT_EQ(status(bob, ann, -16), 200) << "bob's revenge, which he won";
    EXPECT_EQ(status(bob, ann, -16), 403);
}

TEST_F(ServiceTest, NoOtherKeyCanCrowdOutWhatAResultWrites) {
    const Session ann = Join("ANN"), dan = Join("DAN"), bob = Join("BOB", 500), cat = Join("CAT", 900);
    const auto padToTheLimit = [&](const Session& owner) {
        const auto pad = [&](std::size_t bytes) {
            return Send(SaveRequest{owner.user.id, {}, {{"padding", std::string(bytes, 'x')}}}, owner).status;
        };
        std::size_t most = 0;
        for (std::size_t step = kMaxBodyBytes; step > 0; step /= 2) {
            most += pad(most + step) == 200 ? step : 0;
        }
        ASSERT_EQ(pad(most), 200);
        ASSERT_GT(most, kMaxBodyBytes - 32 * 1024);
    };
    const auto lose = [&](const Session& owner, const Session& winner) {
        for (int i = 0; i < 11; ++i) {
            settings.clock->Advance(50s);
            Find(winner, owner.user.id);
            ASSERT_EQ(Send(Match(owner.user.id, winner.user.id, -1), winner).status, 200) << i;
        }
    };
    padToTheLimit(bob);
    lose(bob, ann);
    // Names that the owner wrote, longer than any the service writes, are cut as the history grows.
    const FightHistory longNames{{9, {std::string(200, '\x01'), ann.user.id, -1}}};
    ASSERT_EQ(Send(SaveRequest{cat.user.id, {}, {{kHistoryKey, Encode(longNames)}}}, cat).status, 200);
    padToTheLimit(cat);
    lose(cat, dan);
    const Hashtable record = Ask(LoadRequest{cat.user.id}, cat);
    EXPECT_EQ(Decode<FightHistory>(ToText(record.appCustomData.at(kHistoryKey))).fights.back().playerName,
              "DAN");
}

TEST_F(ServiceTest, InACrowdEveryRatedPlayerCanBeFoundAndRanksAgreeWithPages) {
    const Session unrated = Join("UNRATED", "not a number");
    std::vector<Session> crowd;
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(Join("P" + std::to_string(i), i < 90 ? 0 : i));
        Ask(ScoreRequest{kRatingLeaderboard, std::to_string(i % 7)}, crowd.back());
        Ask(ScoreRequest{kRatingLeaderboard, std::to_string(i % 5)}, crowd[i / 2]);
    }

    std::set<UserId> found;
    for (int i = 0; i < 3000; ++i) {
        for (const Hashtable& user : Ask(SearchRequest{.count = 20}, crowd[0]).users) {
            found.insert(user.id);
        }
    }
    EXPECT_THAT(found, AllOf(SizeIs(99), Not(Contains(unrated.user.id)), Not(Contains(crowd[0].user.id))));

    for (const Session& player : crowd) {
        const auto page = Ask(LeaderboardRequest{kRatingLeaderboard, 1, 100}, player);
        EXPECT_EQ(page.scores.at(page.own.rank - 1).userId, std::to_string(player.user.id));
    }
}

TEST_F(ServiceTest, ADatabaseFromBeforeMatchesWereKeptIsBroughtUpToDate) {
    const Session ann = Join("ANN", 7), bob = Join("BOB");
    service.reset();
    {
        Sql sql(settings.databaseUrl);
        sql.Execute("DROP TABLE matches");
        sql.Execute("UPDATE facts SET value = '1' WHERE name = 'version'");
    }
    service.emplace(settings);
    Find(bob, ann.user.id);
    EXPECT_EQ(Ask(Match(ann.user.id, bob.user.id, -5), bob).customData.at(kRatingKey), Value(2));
}

TEST_F(ServiceTest, ADatabaseFromANewerVersionIsNotOpened) {
    Sql(settings.databaseUrl).Execute("UPDATE facts SET value = '999' WHERE name = 'version'");
    EXPECT_THAT([&] { service.emplace(settings); }, ThrowsMessage<std::runtime_error>(HasSubstr("newer")));
}

constexpr std::string_view kBase = R"(- nickname: Bot
  rating: 30
  avatar: 2
  equipment: [0, -1, 4]
  level: 3
  buildings: [[1, -2.5, -9, 90]]
)";

TEST_F(ServiceTest, PracticeBasesAreAddedOnceAsOpponentsNobodyCanLogInTo) {
    settings.practiceBases = folder.path / "bases.yaml";
    std::ofstream(settings.practiceBases) << kBase;
    service.emplace(settings);
    service.emplace(settings);

    const Session ann = Join("ANN");
    const auto bots = Ask(SearchRequest{.count = 5}, ann).users;
    ASSERT_THAT(bots, SizeIs(1));
    const Table expected{
        {kNickNameKey, "Bot"},
        {kAvatarKey, 2},
        {kHistoryKey, R"({"fights":[]})"},
        {kPlayerDataKey, R"({"eI":[0,-1,4,-1,-1,-1,-1,-1,-1,-1],"pS":[0,0,0,0,0,0,0,0,0,0],"pB":[)"
                         R"({"bID":103,"bPos":{"x":0,"y":0.4,"z":-15},"bRot":{"x":0,"y":0,"z":0}},)"
                         R"({"bID":1,"bPos":{"x":-2.5,"y":0.5,"z":-9},"bRot":{"x":0,"y":90,"z":0}}]})"}};
    EXPECT_EQ(bots[0].appCustomData, expected);
    EXPECT_NE(Send(LoginRequest{{bots[0].userName, kPassword, kDeviceKey}}).status, 200);

    Ask(Match(bots[0].id, ann.user.id, -16), ann);
    EXPECT_THAT(Ask(LeaderboardRequest{kRatingLeaderboard}, ann).scores, ElementsAre(FieldsAre("1", 14, 1)));
}

TEST_F(ServiceTest, AMistakeInThePracticeBasesIsReportedWithItsLine) {
    const struct {
        std::string right, wrong, complaint;
    } cases[] = {
        {"rating: 30", "rating: 3.5", ":2: expected a whole number"},
        {"rating: 30", "rating: -1", ":2: expected a whole number"},
        {"avatar: 2", "avatr: 2", ":3: unknown or repeated key 'avatr'"},
        {"avatar: 2", "rating: 2", ":3: unknown or repeated key 'rating'"},
        {"avatar: 2", "", ":1: missing key 'avatar'"},
        {"[0, -1, 4]", "[-1]", ":4: expected a whole number from 0"},
        {"[1, -2.5", "[101, -2.5", ":6: expected a whole number from 0 to 99"},
        {"-2.5", ".nan", ":6: expected a number"},
        {", -9, 90", "", ":6: expected [id, x, z]"},
        {"]]\n", "]]\n" + std::string(kBase), ":7: another base has this nickname"},
    };
    const auto file = folder.path / "bases.yaml";
    for (const auto& [right, wrong, complaint] : cases) {
        std::ofstream(file) << std::string(kBase).replace(kBase.find(right), right.size(), wrong);
        EXPECT_THAT([&] { LoadPracticeBases(file); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("bases.yaml" + complaint)));
    }
}

}  // namespace
}  // namespace tolvane::online
