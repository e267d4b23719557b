// What the game relies on, checked the same against every way of running the service.

#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "tests/online/rig/Deployment.h"
#include "tests/online/rig/Player.h"

namespace tolvane::online {
namespace {

using namespace rig;
using namespace testing;
using namespace std::literals;

// Each test runs against a deployment of its own, once for each backend. The players are separate
// clients of that deployment, and their calls answer with an error text that is empty on success.
class ClientTest : public TestWithParam<Backend> {
protected:
    Player& Install(const std::string& device) { return players.emplace_back(deployment.NextClient(device)); }

    // The device is named after the login, so a test can later install the game again on the same
    // device, without a session, by using the same name.
    Player& Join(const std::string& login, std::int64_t rating = 0) {
        Player& player = Install("device of " + login);
        EXPECT_EQ(player.Register(login, rating), "");
        return player;
    }

    // Both sides are moved by the same offset: the service through its restart, and the clients
    // that exist by now through their own setting.
    void MoveClockAhead(std::chrono::seconds offset) {
        deployment.Restart({"--clock-offset", std::to_string(offset.count())});
        for (Player& player : players) {
            player.client.SetServiceTime(Now() + offset);
        }
    }

    // Cut to whole seconds, because a service time without fractions could otherwise seem to lie
    // before the moment the test began.
    static std::chrono::sys_seconds Now() {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }

    Deployment deployment{GetParam()};
    // A deque, because Install hands out references that must survive later additions.
    std::deque<Player> players;
};

INSTANTIATE_TEST_SUITE_P(Each, ClientTest,
                         Values(Backend::BuiltIn, Backend::ServerOnSqlite, Backend::TwoServersOnPostgres),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(ClientTest, StartsAndGivesTheTimeItsIdentityAndTheDocuments) {
    Player& player = Install("phone");
    const auto before = Now();
    player.client.Connect();
    // Connect just begins. The answer takes effect when the client is pumped.
    EXPECT_FALSE(player.client.isInitialized());
    player.PumpUntil([&] { return player.client.isInitialized(); });
    const auto time = player.Info().value().time;
    EXPECT_TRUE(before <= time && time <= Now());

    deployment.Restart();
    // The identity belongs to the stored service, so it survives a restart and is the same for
    // another device. A second deployment has a different one.
    EXPECT_THAT(player.client.serviceId(),
                AllOf(Not(IsEmpty()), Eq(Install("tablet").Info().value().serviceId)));
    Deployment another(Backend::BuiltIn);
    EXPECT_NE(Player(another.NextClient("phone")).Info().value().serviceId, player.client.serviceId());

    const auto fetch = [&](const std::string& name) {
        return player.Await<bool, std::string>(
            [&](auto done) { player.client.FetchDocument(name, player.owner, done); });
    };
    EXPECT_THAT(fetch("PP.txt"), FieldsAre(true, ReadFile(TOLVANE_CONTENT "/documents/PP.txt")));
    EXPECT_THAT(fetch("Terms.txt"), FieldsAre(true, StartsWith("Terms")));
    // The name leads out of the documents folder to a content file that does exist, so the refusal
    // is not due to a missing file.
    EXPECT_THAT(fetch("..%2Fpractice%2Fbases.yaml"), FieldsAre(false, ""));
}

TEST_P(ClientTest, AnAccountOpensOnlyWithItsPasswordOnItsDevice) {
    // The quote, the dashes and the semicolon would break a statement that had the login pasted
    // into its text.
    const std::string login = "A'--;DROP";
    const UserId id = Join(login, 40).Own().id;

    Player& stranger = Install("another device");
    EXPECT_EQ(stranger.Register(login), "This username has already been taken");
    EXPECT_NE(stranger.Authenticate(login), "");
    EXPECT_NE(stranger.Authenticate("NOBODY"), "");
    // A failed login leaves no local user, and loading a record or reporting a score is then
    // refused as well.
    EXPECT_EQ(stranger.client.localUser(), nullptr);
    EXPECT_EQ(stranger.Load(id), nullptr);
    EXPECT_FALSE(stranger.Report(1));

    Player& reinstalled = Install("device of " + login);
    // Even on the right device a wrong password is refused.
    EXPECT_NE(reinstalled.Authenticate(login, "a guess"), "");
    ASSERT_EQ(reinstalled.Authenticate(login), "");
    const OnlineUser& account = reinstalled.Own();
    EXPECT_THAT(std::tuple(account.id, account.userName, account.authenticated, RatingOf(account)),
                FieldsAre(id, login, true, 40));

    EXPECT_EQ(reinstalled.Authenticate(login), "");
    // A repeated login keeps the same object, so references that the game holds stay valid.
    EXPECT_EQ(&reinstalled.Own(), &account);
}

// Two clients share one account. The phone changes its nickname and its rating but saves just the
// nickname, so the other client still reads the rating 10 after its own save, together with the
// new nickname.
TEST_P(ClientTest, ASaveWritesOnlyItsKeysAndReadsBackTheRest) {
    Player& phone = Join("ANN", 10);
    Player& stale = Install("device of ANN");
    ASSERT_EQ(stale.Authenticate("ANN"), "");

    // The s suffix keeps the text behind the zero character, which a plain literal would lose.
    // Quotes, the backslash and :id test the quoting.
    const std::string nickname = "Ёж \"'\\ \0 :id 🙂"s;
    phone.Own().appCustomData[kNickNameKey] = nickname;
    phone.Own().customData[kRatingKey] = 500;
    ASSERT_EQ(phone.Save(phone.Own(), {kNickNameKey}), "");
    // A double cannot hold this number exactly, so any detour through one would show.
    stale.Own().appCustomData[kAvatarKey] = INT64_MAX;
    ASSERT_EQ(stale.Save(stale.Own(), {kAvatarKey}), "");

    EXPECT_EQ(RatingOf(stale.Own()), 10);
    EXPECT_THAT(stale.Own().appCustomData,
                IsSupersetOf(Table{{kNickNameKey, nickname}, {kAvatarKey, INT64_MAX}}));
    // Loading one's own id refreshes the local user and answers that same object.
    EXPECT_EQ(phone.Load(phone.Own().id), phone.client.localUser());
    EXPECT_EQ(phone.Own().appCustomData, stale.Own().appCustomData);
    EXPECT_EQ(phone.Load(999), nullptr);
}

TEST_P(ClientTest, TheSearchKeepsToItsWindowAndNeverFindsTheAsker) {
    Player& asker = Join("ASKER", 100);
    EXPECT_THAT(asker.Search(-1000, 1000, 5), IsEmpty());
    const UserId low = Join("LOW", 80).Own().id;
    const UserId high = Join("HIGH", 120).Own().id;
    Player& far = Join("FAR", 121);

    // Both ends of the window belong to it: 80 and 120 are found here, and neither is found from
    // 81 to 119. A window with its ends swapped finds nobody.
    EXPECT_THAT(asker.Search(80, 120, 5), UnorderedElementsAre(low, high));
    EXPECT_THAT(asker.Search(81, 119, 5), IsEmpty());
    EXPECT_THAT(asker.Search(120, 80, 5), IsEmpty());
    std::set<std::vector<UserId>> singles;
    // With an even choice between two, 40 draws all give the same one about once in 2^39 runs. The
    // set sorts by id, and LOW registered first.
    for (int i = 0; i < 40; ++i) {
        singles.insert(asker.Search(80, 120, 1));
    }
    EXPECT_THAT(singles, ElementsAre(ElementsAre(low), ElementsAre(high)));

    // A saved rating counts in the search at once: FAR moves from 121 to 100 and so into the
    // window.
    far.Own().customData[kRatingKey] = 100;
    ASSERT_EQ(far.Save(far.Own(), {kRatingKey}), "");
    EXPECT_THAT(asker.Search(81, 119, 5), ElementsAre(far.Own().id));
}

TEST_P(ClientTest, TheLeaderboardRanksLatestScoresWithTiesInAStableOrder) {
    Player &ann = Join("ANN"), &bob = Join("BOB"), &cat = Join("CAT");
    const auto line = [](Player& player, int value, int rank) {
        return FieldsAre(std::to_string(player.Own().id), value, rank);
    };
    EXPECT_THAT(ann.Page(1, 20).localUserScore, line(ann, 0, 0));

    // The operators run the reports in this order. Ann's later 50 replaces her 90, and she stays
    // ahead of Cat, who reached 50 before her, so a tie is not settled by time.
    ASSERT_TRUE(cat.Report(50) && bob.Report(70) && ann.Report(90) && ann.Report(50) && ann.Report(50));
    const OnlineLeaderboard page = cat.Page(1, 20);
    EXPECT_EQ(page.title, "leaderboard");
    EXPECT_THAT(page.scores, ElementsAre(line(bob, 70, 1), line(ann, 50, 2), line(cat, 50, 3)));
    EXPECT_THAT(page.localUserScore, line(cat, 50, 3));
    // The arguments are the first and the last rank, not a page number and a size. The player's
    // own score comes with the page even when it lies outside.
    EXPECT_THAT(ann.Page(2, 2).scores, ElementsAre(line(ann, 50, 2)));
    EXPECT_THAT(ann.Page(21, 40).scores, IsEmpty());
    EXPECT_THAT(ann.Page(21, 40).localUserScore, line(ann, 50, 2));
}

TEST_P(ClientTest, EachMatchMadeIsSettledOnceFromStaleCopiesOnAnyServer) {
    const UserId target = Join("TARGET", 1000).Own().id;
    std::vector<Player*> attackers;
    for (const char* login : {"ANN", "BOB", "CAT", "DAN", "EVE", "FAY"}) {
        attackers.push_back(&Join(login));
    }
    const OnlineUser before = *attackers[0]->Load(target);
    {
        // The closing brace joins the threads, so all six fights are settled before the checks
        // below.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < attackers.size(); ++i) {
            threads.emplace_back([&, i] {
                Player& attacker = *attackers[i];
                // A search that reads while another's result moves the rating may miss, as in the game.
                int misses = 0;
                // A fight is accepted only after a search has found the opponent. The window
                // leaves out the attackers, whose rating is 0.
                while (attacker.Search(500, 5000, 1).empty() && misses < 5) {
                    ++misses;
                }
                EXPECT_LT(misses, 5);
                // Each thread fights from its own copy of the same old record. The change must be
                // added to the current rating, otherwise the results would overwrite one another.
                EXPECT_EQ(attacker.Fight(*std::make_shared<OnlineUser>(before), i % 2 == 0 ? -32 : 2), "");
            });
        }
    }
    Player& ann = *attackers[0];
    // The match from the search was used up by the first fight.
    EXPECT_NE(ann.Fight(*ann.Load(target), -32), "");
    EXPECT_THAT(ann.Search(500, 5000, 1), IsEmpty()) << "a miss, as in the game";
    EXPECT_NE(ann.Fight(*ann.Load(target), -32), "") << "the same opponent again at once";

    // Where there are two servers, the second device is not on the one that searched.
    Player& guy = Join("GUY");
    Player& guyElsewhere = Install("device of GUY");
    ASSERT_EQ(guyElsewhere.Authenticate("GUY"), "");
    const auto record = guy.Load(target);
    // Refused until the account has searched. The search on the first device then serves the
    // second one too, so the match belongs to the account and not to the device or the server.
    EXPECT_NE(guyElsewhere.Fight(*record, 7), "");
    ASSERT_THAT(guy.Search(500, 5000, 1), ElementsAre(target));
    ASSERT_EQ(guyElsewhere.Fight(*record, 7), "");
    // 1000 - 96 + 6 + 7 = 917. The fight also brings the passed record up to date, with the newest
    // fight first in its history.
    EXPECT_EQ(RatingOf(*record), 1000 - 3 * 32 + 3 * 2 + 7);
    EXPECT_THAT(HistoryOf(*record).fights, SizeIs(7));
    EXPECT_THAT(HistoryOf(*record).fights.front(), FieldsAre("GUY", guy.Own().id, 7));

    record->appCustomData[kNickNameKey] = "Loser";
    // Fighting someone gives no right to save his record, and the other player's load confirms
    // that nothing was written.
    EXPECT_NE(guy.Save(*record, {kNickNameKey}), "");
    EXPECT_EQ(ToText(ann.Load(target)->appCustomData.at(kNickNameKey)), "");
}

TEST_P(ClientTest, LogsInAgainByItselfWhenItsTokenHasExpired) {
    Player& player = Join("ANN");
    MoveClockAhead(48h);
    // The margin of an hour allows for the time that the test itself takes.
    EXPECT_GE(player.Info().value().time, Now() + 47h);
    EXPECT_TRUE(player.Report(7));
    EXPECT_TRUE(player.Own().authenticated);
}

TEST_P(ClientTest, RacingRegistrationsOfOneLoginMakeOneAccount) {
    std::vector<std::string> errors(4);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // The clients are made and connected before the race, because the deque must not grow
        // while threads use it.
        ASSERT_TRUE(Install("device " + std::to_string(i)).Info());
    }
    {
        std::vector<std::jthread> racers;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            racers.emplace_back([&, i] { errors[i] = players[i].Register("SAME"); });
        }
    }
    EXPECT_THAT(errors, UnorderedElementsAre("", kUserNameTaken, kUserNameTaken, kUserNameTaken));
    // Counts the accounts rated 0 apart from the asker, so a second SAME would show up here.
    EXPECT_THAT(Join("OTHER").Search(0, 0, 10), SizeIs(1));
}

}  // namespace
}  // namespace tolvane::online
