/*
 * Plays matches between the local player, driven through the gateway and the screens, and a rival
 * whose record a second client writes to the same service. A test stores both ratings, lets a
 * search or FaceRival make the match, settles it and reads both records back. Results that the
 * service did not take are kept and sent later, which the tests provoke by stopping the server or
 * by a trigger in the database. The parameterised fixtures at the end repeat this on the built-in
 * service and on a server.
 */
#include "game/ui/battle/GUI.h"
#include "online/service/sql/Sql.h"
#include "tests/game/versus/VersusTest.h"
#include "tests/online/rig/Deployment.h"

namespace tolvane {
namespace {

using online::rig::Backend;
using testing::ElementsAre;
using testing::FieldsAre;

/// The player and one rival, on a real server, or on the service built into the game.
class MatchTest : public VersusTest {
protected:
    static constexpr int kMostFound = 20;

    explicit MatchTest(Backend backend = Backend::ServerOnSqlite)
        : deployment(backend),
          database(backend == Backend::BuiltIn ? profile.Path() / "service.db"
                                               : deployment.folder.path / "online.db"),
          rivalClient(RivalSettings(backend)) {
        if (backend == Backend::BuiltIn) {
            // The platform on the temporary profile has to be there before the link is provided:
            // the built-in service keeps its database in that profile, and the rival's client
            // opens the same file.
            device.emplace(PlatformOptions{.profile = profile.Path()});
            Runtime::Provide<OnlineLink>();
        } else {
            Runtime::Provide<OnlineLink>(deployment.servers[0].Address());
        }
        GoOnline();
        rivalClient.SetUserType<TolvaneUser>();
        NewRival("RIVAL");
    }

    // Replaces the rival by a new record. Its id is good for use only after the save, which is
    // carried through here, so a test must read rival->id again after each call.
    void NewRival(const std::string& login) {
        rival = std::make_shared<TolvaneUser>();
        rival->userName = login;
        rival->password = "12345";
        rival->SetNickName("Rival");
        SaveRival();
    }

    static std::vector<online::CustomDataCondition> RatingOf(const TolvaneUser& user) {
        using enum online::CustomDataCondition::Operator;
        const std::string rating = std::to_string(user.rating());
        // Two bounds of the same value leave only records with exactly this rating: for 1000, at
        // least 1000 and at most 1000.
        return {{TolvaneUser::kRatingKey, GreaterOrEqual, rating},
                {TolvaneUser::kRatingKey, LowerOrEqual, rating}};
    }

    /// On the built-in service the rival's client reaches the game's own database.
    online::ClientSettings RivalSettings(Backend backend) {
        online::ClientSettings settings = deployment.NextClient("rival");
        if (backend == Backend::BuiltIn) {
            settings.databaseFile = database;
        }
        // The helpers count on lockstep: one Pump(0) after a request is expected to bring its
        // answer.
        settings.lockstep.emplace();
        return settings;
    }

    void SaveRival() {
        rival->Save(rivalClient, rival,
                    [](bool success, const std::string& error) { EXPECT_TRUE(success) << error; });
        rivalClient.Pump(0);
    }

    const TolvaneUser& StoredRival() {
        // No callback takes the result, because the load is expected to refresh the rival object
        // itself. Reading rival after this call therefore reads what the service holds.
        online::OnlineUser::Load(rivalClient, rival->id, rival, nullptr);
        rivalClient.Pump(0);
        return *rival;
    }

    void SetRatings(int mine, int theirs) {
        Me().SetRating(mine);
        Upload();
        rival->SetRating(theirs);
        SaveRival();
    }

    static bool InScene(std::string_view name) {
        // The name alone is not enough, since a scene that is still loading must not count as
        // entered.
        return Scenes::ActiveName() == name && !Scenes::IsLoading();
    }

    void SearchAndEnterBattle() {
        Tap("SearchButton");
        ASSERT_TRUE(RunUntil([] { return InScene("PvP"); }));
        Run(1s);
    }

    /// Answers the new ratings, or none if the match could not be settled.
    std::optional<std::pair<int, int>> Settle(bool won) {
        std::optional<std::pair<int, int>> ratings;
        // Both callbacks set this flag. Empty ratings alone could not tell a match that failed to
        // settle from an answer that is still to come.
        bool answered = false;
        const auto settled = [&](int mine, int theirs) {
            ratings.emplace(mine, theirs);
            answered = true;
        };
        Gateway().MatchEnd(
            &Gateway(), settled, [&] { answered = true; }, won);
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        return ratings;
    }

    /// The rival as a search brought them, some time ago: the service takes results only of the matches it
    /// made.
    void FaceRival() {
        // Practice bases may share the rating, and every one a search returns is matched.
        bool found = false;
        // Searches by the rating in the local rival object, so that rating must have been saved
        // before, as SetRatings does. The search is asked with the game's client, because it is
        // the game that sends the result afterwards.
        online::OnlineUser::Random(OnlineLink::Client(), RatingOf(*rival), kMostFound, Gateway().Lifetime(),
                                   [&](const online::OnlineUser::List& users) {
                                       found = std::ranges::any_of(
                                           users, [&](const auto& user) { return user->id == rival->id; });
                                   });
        ASSERT_TRUE(RunUntil([&] { return found; }));
        Gateway().enemyrUser = std::make_shared<TolvaneUser>();
        Gateway().enemyrUser->FromUser(*rival);
    }

    /// From now on the database fails every write into this player's record, or no longer.
    void RefuseWritesInto(online::UserId id, bool refused) {
        online::Sql sql("sqlite://" + database.string());
        sql.Execute("CREATE TABLE IF NOT EXISTS refused (id INTEGER PRIMARY KEY)");
        // The trigger is made once and then stays; the ids in the table switch it. With no id in
        // there it refuses nothing, and ABORT makes the whole update statement fail without a
        // trace in the record. An id can be inserted only once until it is deleted, as it is the
        // primary key.
        sql.Execute(
            "CREATE TRIGGER IF NOT EXISTS refuse BEFORE UPDATE ON accounts "
            "WHEN OLD.id IN (SELECT id FROM refused) BEGIN SELECT RAISE(ABORT, 'refused'); END");
        if (refused) {
            sql.Execute("INSERT INTO refused (id) VALUES (:id)", id);
        } else {
            sql.Execute("DELETE FROM refused WHERE id = :id", id);
        }
    }

    /// Wins a match at 3000 against 3000 while the database refuses the writes into one record, and is back
    /// in the menu.
    void WinWhileRefusing(online::UserId refused) {
        // The ratings go first, because saving them updates the same table that the trigger
        // guards. An even match moves 16 points, so the records should end at 3016 and 2984, with
        // the refused one left at 3000 for now.
        SetRatings(3000, 3000);
        RefuseWritesInto(refused, true);
        OpenBase();
        SearchAndEnterBattle();
        GUI::inst->LeavePvPBattle(true, 0);
        ASSERT_TRUE(RunUntil([] { return InScene("Menu"); }));
    }

    // The members are built in this order, and it matters: the database path is made from the
    // profile or the deployment, and the rival's client takes its settings from the deployment and
    // that path.
    TemporaryFolder profile;
    online::rig::Deployment deployment;
    std::filesystem::path database;
    online::OnlineClient rivalClient;
    std::shared_ptr<TolvaneUser> rival = std::make_shared<TolvaneUser>();
    // Stays empty unless the service is built in. As the last member it is destroyed first, while
    // the profile folder it works in still exists.
    std::optional<Platform> device;
};

TEST_F(MatchTest, RatingsMoveByTheEloRuleAndBothHistoriesKeepTheUnclampedScore) {
    // The numbers fit the Elo formula with a step of 32 and a scale of 400. At 1200 against 1000
    // the stronger side is expected to score 0.76, so a win brings 32 * 0.24, about 8, and a
    // defeat costs 32 * 0.76, about 24. Ratings stay within 0 and 10,000: 9990 + 16 would be
    // 10,006 and is stored as 10,000, while the history still says 16.
    const struct {
        int mine, theirs;
        bool won;
        int myNew, theirNew, score;
    } cases[] = {{1000, 1000, true, 1016, 984, 16},
                 {1200, 1000, true, 1208, 992, 8},
                 {1200, 1000, false, 1176, 1024, -24},
                 {0, 0, false, 0, 16, -16},
                 {9990, 10'000, true, 10'000, 9984, 16}};
    for (int number = 0; const auto& [mine, theirs, won, myNew, theirNew, score] : cases) {
        NewRival("RIVAL" + std::to_string(++number));  // No two matches against one opponent in 50 s.
        SetRatings(mine, theirs);
        FaceRival();
        // Cleared so that the check after the match proves that settling it sets the flag.
        Gateway().dirtyRank = false;
        EXPECT_EQ(Settle(won), std::pair(myNew, theirNew));
        EXPECT_TRUE(Gateway().dirtyRank);
        // Stored and StoredRival also refresh the two histories, so they have to run before the
        // history checks below.
        EXPECT_EQ(Stored().rating(), myNew);
        EXPECT_EQ(StoredRival().rating(), theirNew);
        EXPECT_THAT(Me().fightsHistory().fights[0], FieldsAre("Rival", rival->id, score));
        EXPECT_THAT(rival->fightsHistory().fights[0], FieldsAre(Me().userName, Me().id, -score));
    }
}

TEST_F(MatchTest, FightsThatHappenedMeanwhileAreNotOverwritten) {
    SetRatings(1030, 500);
    FaceRival();
    // The opponent was taken over at 500, and from here on the stored record says 1000. Settling
    // with the older number would give other ratings than the ones expected below.
    rival->SetRating(1000);
    SaveRival();
    // The rival needs a match made by its own search before the service takes a result from it for
    // this player.
    online::OnlineUser::Random(rivalClient, RatingOf(Me()), 1, rival, nullptr);
    rivalClient.Pump(0);
    const auto victim = std::make_shared<TolvaneUser>();
    victim->id = Me().id;
    victim->SetFightsHistory({.fights = {{.playerID = rival->id, .score = -30}}});
    victim->Save(rivalClient, {TolvaneUser::kRatingKey, TolvaneUser::kHistoryKey}, victim, nullptr);
    rivalClient.Pump(0);

    // Both sides have to be settled from 1000: the player had 1030 and lost 30 in the meantime,
    // and the rival was raised to 1000. An even win then gives 1016 and 984.
    EXPECT_EQ(Settle(true), std::pair(1016, 984));
    // The newest fight comes first, and the defeat that arrived in between is still there.
    EXPECT_THAT(Stored().fightsHistory().fights,
                ElementsAre(FieldsAre("Rival", rival->id, 16), FieldsAre("Rival", rival->id, -30)));
}

TEST_F(MatchTest, TheSearchWidensEveryTwoSecondsAndSkipsARecentOpponent) {
    // The rival is one point beyond the second range. After 5.5 seconds the ranges of 20 and 70
    // have been tried, and the next one comes at about 6 seconds, within the 0.6 that follow.
    SetRatings(0, 71);
    OpenBase();
    Tap("SearchButton");
    Run(5.5s);
    EXPECT_TRUE(Editor().searching) << "20 and 70 points do not reach";
    EXPECT_TRUE(Shows("Searching for an opponent 00:05"));
    Run(0.6s);
    EXPECT_FALSE(Editor().searching);
    EXPECT_EQ(Gateway().enemyrUser->id, rival->id);
    const double matched = Clock::Now();

    ASSERT_TRUE(RunUntil([] { return InScene("PvP"); }));
    OpenBase();
    Tap("SearchButton");
    ASSERT_TRUE(RunUntil([] { return !Editor().searching; }, 60s));
    // An opponent is free again after 50 seconds and the search asks every two, so the match falls
    // between 50 and 52 seconds after the first. That is 51 give or take 1, with 0.1 to spare.
    EXPECT_NEAR(Clock::Now() - matched, 51, 1.1);
}

TEST_F(MatchTest, ACancelledSearchReturnsToPlayMode) {
    OpenBase();
    Tap("SearchButton");
    EXPECT_TRUE(Shows("Cancel"));
    // The same button that started the search ends it. The five seconds after it would bring out a
    // search that goes on regardless.
    Tap("SearchButton");
    Run(5s);
    EXPECT_TRUE(Shows("Play"));
    EXPECT_FALSE(Editor().searching);
    EXPECT_FALSE(Gateway().enemyrUser);
}

TEST_F(MatchTest, AWholeRoundEndsInTheHistoryAndOnTheLeaderboard) {
    SetRatings(100, 100);
    OpenBase();
    // The history is looked at before the fight, so the mark expected afterwards is one that came
    // up after a visit to the list.
    TapIn("Base", "HistoryButton");
    TapIn("Lists", "Close");
    SearchAndEnterBattle();
    GUI::inst->LeavePvPBattle(true, 0);
    ASSERT_TRUE(RunUntil([] { return Shows("116") && Shows("84"); }));
    EXPECT_TRUE(Shows("VICTORY") && Shows("+16") && Shows("-16") && Shows("You") && Shows("Rival"));
    ASSERT_TRUE(RunUntil([] { return InScene("Menu"); }));

    Run(6s);
    EXPECT_EQ(Record().playerRank, 116);
    EXPECT_TRUE(Find("HistoryMark")->IsActive());
    TapIn("Base", "HistoryButton");
    EXPECT_TRUE(Shows("Rival") && Shows("+16"));
    // A won fight offers no revenge, and with the list opened there is nothing new left to report.
    EXPECT_FALSE(Shows("Revenge") || BaseWindow::CheckHistory());
    TapIn("Lists", "Close");
    TapIn("Base", "LeaderboardButton");
    EXPECT_TRUE(Shows("Leaderboard") && Shows("You"));
    EXPECT_FALSE(Shows("Rival")) << "the rows of the history are gone";
}

TEST_F(MatchTest, WithTheServerGoneTheResultScreenReturnsToTheMenuAndTheResultFollowsLater) {
    OpenBase();
    SearchAndEnterBattle();
    // The match is already made when the server goes, so only the result is left without an
    // answer. No ratings were set, so both players start from 0 and the win is worth 16.
    deployment.servers[0].Kill();
    GUI::inst->LeavePvPBattle(true, 0);
    EXPECT_TRUE(RunUntil([] { return InScene("Menu"); }));
    // A long outage: the result has to outlast it and go out by itself within 12 seconds of the
    // restart.
    Run(30s);
    deployment.servers[0].Start();
    Run(12s);
    EXPECT_EQ(Stored().rating(), 16);
    EXPECT_THAT(Me().fightsHistory().fights, ElementsAre(FieldsAre("Rival", rival->id, 16)));
    EXPECT_THAT(StoredRival().fightsHistory().fights, ElementsAre(FieldsAre(Me().userName, Me().id, -16)));
}

TEST_F(MatchTest, RevengeStartsAMatchOnlyAgainstSomeoneElseWhoExists) {
    OpenBase();
    Gateway().Revenge(Me().id);
    Gateway().Revenge(987'654);
    Run(3s);
    EXPECT_TRUE(InScene("Menu"));
    Gateway().Revenge(rival->id);
    EXPECT_TRUE(RunUntil([] { return InScene("PvP"); }));
    // A match that came from a revenge is not entered among the recent opponents.
    EXPECT_TRUE(Gateway().lastPlayersFight.empty());
}

TEST_F(MatchTest, AHostileRecordCanBeFoughtAndListed) {
    NetworkData crowd{.eI = {-5, 20, 999'999}};
    for (int i = 0; i < 2000; ++i) {
        // The first numbers run from -5 to 114 and then start over, so they go below zero and
        // repeat, and the last argument is far beyond any sensible size.
        crowd.pB.emplace_back(i % 120 - 5, Vec3{0, 0.5f, 0}, kOne * 1e30f);
    }
    // The first layout is cut off and cannot be parsed; the second parses but holds absurd values.
    for (const std::string& layout : {std::string("{\"pB\":[{"), ToJson(crowd)}) {
        if (rival->fightsHistory().fights.Count() > 0) {  // A new one, as there is no rematch within 50 s.
            // Moves the rival already fought away from rating 0, so that the next search finds the
            // new one instead.
            rival->SetRating(5000);
            SaveRival();
            NewRival("RIVAL2");
        }
        rival->appCustomData[TolvaneUser::kPlayerDataKey] = layout;
        rival->appCustomData[TolvaneUser::kHistoryKey] = "[[[";
        rival->SetNickName("<size=900%>{0}" + std::string(10'000, 'W'));
        rival->SetAvatarID(-3);
        // This also saves the odd fields set above, so it has to come after them.
        SetRatings(0, 0);
        // A score far above the player's puts the rival high on the leaderboard, where the row
        // shows without paging.
        rivalClient.ReportScore("10000", Gateway().lbName, rival, nullptr);
        rivalClient.Pump(0);
        const std::string shown = ShortenedName(rival->nickName());
        Gateway().lastPlayersFight.clear();

        OpenBase();
        TapIn("Base", "LeaderboardButton");
        EXPECT_TRUE(Shows(shown));
        TapIn("Lists", "Close");
        SearchAndEnterBattle();
        Run(3s);
        GUI::inst->LeavePvPBattle(false, 0);
        ASSERT_TRUE(RunUntil([&] { return Shows("+16") && Shows(shown); }));
        ASSERT_TRUE(RunUntil([] { return InScene("Menu"); }));
        // The unreadable history counts as empty, so the new fight is its single entry.
        EXPECT_EQ(StoredRival().fightsHistory().fights.Count(), 1);
    }
}

class RefusedResultTest : public MatchTest, public testing::WithParamInterface<Backend> {
protected:
    RefusedResultTest() : MatchTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Each, RefusedResultTest, testing::Values(Backend::BuiltIn, Backend::ServerOnSqlite),
                         [](const auto& info) { return online::rig::NameOf(info.param); });

/// One match each, in fixtures of their own: the service makes no second match with one opponent so soon.
class RefusedRecordTest : public MatchTest, public testing::WithParamInterface<std::tuple<Backend, bool>> {
protected:
    RefusedRecordTest()
        : MatchTest(std::get<Backend>(GetParam())), rivalRefused(std::get<bool>(GetParam())) {}

    const bool rivalRefused;
};

INSTANTIATE_TEST_SUITE_P(Each, RefusedRecordTest,
                         testing::Combine(testing::Values(Backend::BuiltIn, Backend::ServerOnSqlite),
                                          testing::Bool()),
                         [](const auto& info) {
                             // Test names within a suite must be unique, so the backend's name is
                             // joined with whose record is refused. Two backends and two sides
                             // give four tests.
                             return online::rig::NameOf(std::get<Backend>(info.param)) +
                                    (std::get<bool>(info.param) ? "TheRivals" : "TheOwn");
                         });

TEST_P(RefusedRecordTest, EachRecordGetsItsResultWhenTheOtherIsRefusedAndARefusedOneFollowsOnce) {
    const online::UserId refused = rivalRefused ? rival->id : Me().id;
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as
    // well, if the match was never played.
    ASSERT_NO_FATAL_FAILURE(WinWhileRefusing(refused));
    // One refusal must not hold up the other record: with the rival's refused the ratings are 3016
    // and 3000, with the player's own 3000 and 2984.
    EXPECT_EQ(Stored().rating(), rivalRefused ? 3016 : 3000);
    EXPECT_EQ(StoredRival().rating(), rivalRefused ? 3000 : 2984);

    RefuseWritesInto(refused, false);
    Run(12s);
    EXPECT_EQ(Stored().rating(), 3016);
    EXPECT_EQ(StoredRival().rating(), 2984);
    // Exactly one entry on each side shows that the repeated sending did not apply a result twice.
    EXPECT_THAT(Me().fightsHistory().fights, ElementsAre(FieldsAre("Rival", rival->id, 16)));
    EXPECT_THAT(rival->fightsHistory().fights, ElementsAre(FieldsAre(Me().userName, Me().id, -16)));
    EXPECT_FALSE(Platform::Prefs().Has("KeptResults"));
}

TEST_P(RefusedResultTest, ASearchWaitsUntilAResultKeptForAnOpponentIsSent) {
    ASSERT_NO_FATAL_FAILURE(WinWhileRefusing(rival->id));
    RefuseWritesInto(rival->id, false);
    // A search forgets the matches that the one before made, and the service takes a result only for those.
    std::optional<int> rivalWhenAnswered;
    // The rival's record is read within the answer to the search. 2984 there means that the kept
    // result went out first; 3000 would mean that the search overtook it.
    Gateway().SearchEnemy(
        &Gateway(), [&](bool) { rivalWhenAnswered = StoredRival().rating(); }, 32);
    ASSERT_TRUE(RunUntil([&] { return rivalWhenAnswered.has_value(); }, 30s));
    EXPECT_EQ(*rivalWhenAnswered, 2984);
    EXPECT_EQ(Stored().rating(), 3016);
}

TEST_P(RefusedResultTest, AResultRefusedTwiceIsDropped) {
    ASSERT_NO_FATAL_FAILURE(WinWhileRefusing(rival->id));
    // The refusal is still on during these 12 seconds, so the second attempt fails too. The 30
    // seconds after it is lifted show that no third one follows.
    Run(12s);
    RefuseWritesInto(rival->id, false);
    Run(30s);
    EXPECT_EQ(StoredRival().rating(), 3000);
    EXPECT_TRUE(rival->fightsHistory().fights.empty());
    EXPECT_EQ(Stored().rating(), 3016);
    EXPECT_FALSE(Platform::Prefs().Has("KeptResults"));
}

TEST_P(RefusedResultTest, WhatAnEarlierRunKeptIsSentAfterTheNextLogin) {
    SetRatings(3000, 3000);
    KeptResults kept;
    kept.Add({.service = OnlineLink::Client().serviceId(),
              .writer = Me().id,
              .id = Me().id,
              .rating = 3016,
              .ratingWas = 3000,
              .fight = {"Rival", rival->id, 16}});
    // Belongs to another service, so it must be neither sent here nor lost. If it were sent, the
    // rating would become 1.
    kept.Add({.service = "another service", .writer = Me().id, .id = Me().id, .rating = 1});
    kept.Store();
    // The results have to be stored before this: marking the gateway as offline makes GoOnline log
    // in anew, and the login is what sets off the sending.
    Gateway().connected = false;
    GoOnline();
    Run(12s);
    EXPECT_EQ(Stored().rating(), 3016);
    EXPECT_THAT(Me().fightsHistory().fights, ElementsAre(FieldsAre("Rival", rival->id, 16)));
    EXPECT_EQ(KeptResults::Load().results.size(), 1u) << "the other service's stays for that service";
}

TEST_P(RefusedResultTest, AnOwnResultWhoseAnswerWasLostIsAppliedOnlyIfItDidNotGetThere) {
    const Fight won{"Rival", rival->id, 16};
    const Fight defence{"Other", rival->id + 1, -10};
    struct Case {
        const char* what;
        std::vector<Fight> before;  ///< The history that the result was written over.
        int stored;
        std::vector<Fight> storedFights;
        int expected;
        std::vector<Fight> expectedFights;
    };
    // A stored rating alone cannot tell whether the result arrived, as a defence may have changed
    // it. In the second case 3016 - 10 = 3006 already holds the win, while in the third 3000 - 10
    // = 2990 lacks it and becomes 3006. In the last the same fight is there twice from before, so
    // finding it in the history is no proof either, and a third entry is due.
    const std::vector<Case> cases = {
        {"it got there", {}, 3016, {won}, 3016, {won}},
        {"it got there, and a defence since", {}, 3006, {defence, won}, 3006, {defence, won}},
        {"it did not, and a defence since", {}, 2990, {defence}, 3006, {won, defence}},
        {"it did not, after the same fight twice", {won, won}, 3000, {won, won}, 3016, {won, won, won}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Rebuilds the history as the lost write would have sent it: the one from before with the
        // win added. Its text goes into the kept result below.
        TolvaneUser written;
        written.SetFightsHistory({.fights = List<Fight>(each.before.begin(), each.before.end())});
        History withWin = written.fightsHistory();
        withWin.Add(won);
        written.SetFightsHistory(std::move(withWin));
        Me().SetRating(each.stored);
        Me().SetFightsHistory({.fights = List<Fight>(each.storedFights.begin(), each.storedFights.end())});
        Upload();
        KeptResults kept;
        kept.Add({.service = OnlineLink::Client().serviceId(),
                  .writer = Me().id,
                  .id = Me().id,
                  .rating = 3016,
                  .history = online::ToText(written.appCustomData.at(TolvaneUser::kHistoryKey)),
                  .ratingWas = 3000,
                  .fight = won});
        kept.Store();
        Gateway().connected = false;
        GoOnline();
        Run(12s);
        EXPECT_EQ(Stored().rating(), each.expected);
        // Comparing the whole text checks the order of the fights as well as their number.
        EXPECT_EQ(
            ToJson(Me().fightsHistory()),
            ToJson(History{.fights = List<Fight>(each.expectedFights.begin(), each.expectedFights.end())}));
        EXPECT_FALSE(Platform::Prefs().Has("KeptResults"));
    }
}

}  // namespace
}  // namespace tolvane
