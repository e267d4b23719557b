/*
 * Checks how a profile gets its account on the server, how it finds it again, and how the record
 * is stored and read. The account tests share one Game_Services and pass through GoOnline. What
 * the login relies on lies in two places, the name and the service in the preferences and the
 * password and device key among the secrets, and the tests change these to stand for a reinstall
 * or an older profile. The last two tests need no server and feed records straight to the parser
 * and the history.
 */
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

class AccountTest : public GameTest {
protected:
    // The login is repeated within the same process: clearing the flag makes the services look
    // logged out, while preferences and secrets stay as the test left them.
    void ConnectAgain() {
        services.connected = false;
        GoOnline();
    }

    /// Registers a record by hand, as the account that the profile logs in to from then on.
    void MakeTheProfilesAccount(const std::shared_ptr<TolvaneUser>& user) {
        online::OnlineClient& client = OnlineLink::Client();
        // Saving needs an initialized client, so the connection comes first. The login details are
        // written only after the record is stored, when there is an account for them to open.
        client.Connect();
        ASSERT_TRUE(RunUntil([&] { return client.isInitialized(); }));
        bool saved = false;
        user->Save(client, services.Lifetime(), [&](bool success, const std::string&) { saved = success; });
        ASSERT_TRUE(RunUntil([&] { return saved; }));
        Platform::Prefs().SetString("LoginUsername", user->userName);
        // The login is kept together with the service it belongs to. One that names another
        // service is not used.
        Platform::Prefs().SetString("LoginService", client.serviceId());
        Platform::Secrets().Set("LoginPassword", user->password);
    }

    Game_Services& services = *Data().gameServices;
};

TEST_F(AccountTest, AFirstRunRegistersAndKeepsThePasswordOutOfThePreferencesAndTheLog) {
    std::string log;
    Log::SetEnabled(true);
    Log::Redirect([&](std::string_view line) { log += line; });
    GoOnline();
    // The redirect refers to the local string, so it is taken back before the string goes out of
    // scope.
    Log::Redirect(nullptr);

    const std::string login = Platform::Prefs().GetString("LoginUsername");
    EXPECT_EQ(login, Game_Services::GetDeviceID());
    EXPECT_FALSE(Platform::Prefs().Has("LoginPassword"));
    EXPECT_THAT(log, testing::HasSubstr("Success: "));
    // Neither the login nor the password may show up in the log. The check for the success line
    // above proves that the log was really being caught.
    EXPECT_EQ(log.find(login), std::string::npos);
    EXPECT_EQ(log.find(Platform::Secrets().Get("LoginPassword").value()), std::string::npos);
    // A new player has the first grenade in the first of ten slots, and the others are empty.
    EXPECT_THAT(services.playerUser->playerData().eI,
                testing::ElementsAre(0, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    // The name is made of the twelve characters after the first four, in capitals.
    EXPECT_EQ(Game_Services::LoginGenerator("0123456789abcdefXYZ"), "456789ABCDEF");
}

TEST_F(AccountTest, ASecondRunAReinstallAndALoginFromElsewhereAllReachTheSameAccount) {
    GoOnline();
    const online::UserId id = services.playerUser->id;
    ConnectAgain();
    EXPECT_EQ(services.playerUser->id, id);

    // A reinstall loses the preferences but not the secrets, and the account has to be found from
    // the device alone. The login is then written down again.
    Platform::Prefs().DeleteAll();
    ConnectAgain();
    EXPECT_EQ(services.playerUser->id, id);
    EXPECT_TRUE(Platform::Prefs().Has("LoginUsername"));

    // A login that was made on another service is of no use here, so the device's own account must
    // be opened instead.
    Platform::Prefs().SetString("LoginUsername", "UNKNOWNHERE");
    Platform::Prefs().SetString("LoginService", "another service");
    ConnectAgain();
    EXPECT_EQ(services.playerUser->id, id);
}

TEST_F(AccountTest, ANewAccountOpensOnlyWithTheDevicesOwnSecretsAndOneOfBeforeKeepsItsOwn) {
    GoOnline();
    const std::string password = Platform::Secrets().Get("LoginPassword").value();
    EXPECT_GE(password.size(), 32u);
    EXPECT_NE(password, "48151") << "the setting that every account of before shared";
    EXPECT_EQ(Platform::Secrets().Get("DeviceKey"), online::DeriveDeviceKey(Platform::DeviceId()));

    // A profile from before: its login, the shared password, and a key from another identifier.
    Platform::Secrets().Set("DeviceKey", online::DeriveDeviceKey("an identifier of before"));
    Platform::Prefs().SetString("LoginUsername", "ACCOUNTOFOLD");
    // The link in use was made with the former key, so a new one is provided once the key has been
    // replaced.
    Runtime::Provide<OnlineLink>();
    services.connected = false;
    const auto old = std::make_shared<TolvaneUser>();
    old->userName = "ACCOUNTOFOLD";
    old->password = "48151";
    MakeTheProfilesAccount(old);
    GoOnline();
    // The old account still opens with its own password, and is not swapped for a new one.
    EXPECT_EQ(services.playerUser->id, old->id);

    // Without its login, the profile's next account is the device's own again.
    Platform::Prefs().DeleteAll();
    // The preferences are cleared first and the link is renewed after that, so that the next login
    // starts with nothing of the old account.
    Runtime::Provide<OnlineLink>();
    ConnectAgain();
    EXPECT_EQ(services.playerUser->userName, Game_Services::GetDeviceID());
    EXPECT_EQ(Platform::Secrets().Get("DeviceKey"), online::DeriveDeviceKey(Platform::DeviceId()));
}

TEST_F(AccountTest, ARecordThatLacksItsBaseGetsOneAtTheLogin) {
    const auto made = std::make_shared<TolvaneUser>();
    made->userName = "MADEBYHAND01";
    made->password = "its own password";
    made->SetAvatarID(3);
    made->SetNickName("Ann");
    // The record goes to the server without its base, as the login is expected to supply one.
    made->appCustomData.erase(TolvaneUser::kPlayerDataKey);
    MakeTheProfilesAccount(made);
    online::OnlineClient& client = OnlineLink::Client();

    GoOnline();
    ASSERT_EQ(services.playerUser->id, made->id);
    // This leaves time for the completed record to be saved before it is loaded again.
    Run(1s);
    bool loaded = false;
    // The record is loaded afresh by its id, so the check sees what the server holds and not the
    // copy in memory. The name shows that adding the base left the rest alone.
    online::OnlineUser::Load(client, made->id, services.Lifetime(), [&](const auto& user) {
        ASSERT_TRUE(user);
        EXPECT_EQ(NetworkData::Parse(online::ToText(user->appCustomData.at("PlayerData"))).pB.Count(), 1);
        EXPECT_EQ(online::ToText(user->appCustomData.at("nickName")), "Ann");
        loaded = true;
    });
    // Waiting for the flag also makes sure that the callback with the checks has run.
    EXPECT_TRUE(RunUntil([&] { return loaded; }));
}

TEST_F(AccountTest, ComingBackToTheMenuLoggedOutLogsInAndLoggedInDoesNot) {
    // The client is connected but nobody is logged in, which is the state the first return to the
    // menu has to mend.
    OnlineLink::Client().Connect();
    ASSERT_TRUE(RunUntil([] { return OnlineLink::Client().isInitialized(); }));
    int attempts = 0;
    services.e_Connected.Subscribe(&services, [&](bool) { ++attempts; });
    for (int resume = 0; resume < 2; ++resume) {
        runtime.SetAppPaused(true);
        runtime.SetAppPaused(false);
        Run(1s);
    }
    EXPECT_TRUE(services.connected);
    // Of the two returns only the first logs in, since by the second the services are connected.
    EXPECT_EQ(attempts, 1);
}

TEST_F(AccountTest, WithTheServerDownTheGameStaysOfflineAndCallsNobodyBack) {
    // Nothing answers at this address, so each request has to fail.
    Runtime::Provide<OnlineLink>("http://127.0.0.1:1");
    services.e_Connected.Subscribe(&services, [](bool) { ADD_FAILURE(); });
    services.Activate();
    services.UpdatePlayerRank();
    // The callback must not come even to report a failure.
    services.UpdatePlayerData(&services, [](bool) { ADD_FAILURE(); }, {});
    Run(5s);
    EXPECT_FALSE(services.connected);
}

TEST_F(AccountTest, AChangedRatingIsPostedOnceAndAnnouncedTwoSecondsLater) {
    GoOnline();
    std::string announced;
    services.e_UpdateRank.Subscribe(&services, [&](int was, int now) { announced += Concat(was, ">", now); });
    services.UpdatePlayerRank();
    Run(1s);
    // The mark stays set because the rating is still 0, so nothing was sent.
    EXPECT_TRUE(services.dirtyRank) << "a rating of 0 is never posted";

    services.playerUser->SetRating(16);
    services.UpdatePlayerRank();
    Run(1.9s);
    // After 1.9 seconds the rating is already on the server, but the announcement is still to
    // come.
    EXPECT_FALSE(services.dirtyRank);
    EXPECT_EQ(StoredRecord().playerRank, 16);
    EXPECT_EQ(announced, "");
    // Asking again without a new rating must post and announce nothing. The text collects every
    // announcement, so a second one would show as "0>160>16".
    services.UpdatePlayerRank();
    Run(3s);
    EXPECT_EQ(announced, "0>16");
}

TEST(ServerRecordTest, WhatAnotherPlayerSendsIsMadeSafe) {
    const std::string building = R"({"bID":1,"bPos":{"x":1,"y":0,"z":2}})";
    // There is one slot too many, two buildings with positions far out of range, and then 5000
    // ordinary ones. 1e30 still fits a float, while 1e99 does not.
    const std::string layout =
        Concat(R"({"eI":[0,1,2,3,4,5,6,7,8,9,10],"pB":[{"bID":2,"bPos":{"x":1e30,"y":0,"z":0}},)",
               R"({"bID":3,"bPos":{"x":1e99,"y":0,"z":0}},)",
               Join(std::vector<std::string_view>(5000, building), ","), "]}");
    TolvaneUser user;
    user.FromHashtable({.customData = {{"Rating", "high"}},
                        .appCustomData = {{"PlayerData", layout},
                                          {"History", "{{"},
                                          {"nickName", std::string(10'000, 'x')},
                                          {"avatarID", "none"}}});
    // Values that cannot be read fall back to a default: the rating to 1500, the avatar to 0, the
    // history to none.
    EXPECT_EQ(user.rating(), 1500);
    EXPECT_EQ(user.avatarID(), 0);
    EXPECT_EQ(user.DisplayName().size(), 32U);
    EXPECT_TRUE(user.fightsHistory().fights.empty());
    EXPECT_EQ(user.playerData().eI.Count(), 10);
    EXPECT_EQ(user.playerData().pB.Count(), NetworkData::kMostBuildings);
    // Both misplaced buildings are dropped, so the first one kept is the first ordinary one, with
    // the id 1.
    EXPECT_EQ(user.playerData().pB[0].bID, 1);
    // A text that cannot be parsed at all still gives a base with one building, so there is
    // something to show and to attack.
    EXPECT_EQ(ToJson(NetworkData::Parse("broken")),
              R"({"eI":[],"pS":[],"pB":[{"bID":101,"bPos":{"x":0.0,"y":0.4,"z":-15.0},)"
              R"("bRot":{"x":0.0,"y":0.0,"z":0.0}}]})");
}

TEST(ServerRecordTest, TheEleventhFightPushesOutTheOldest) {
    History history;
    for (int score = 1; score <= 11; ++score) {
        // The player's id is greater than 32 bits can hold, and has to come through the JSON
        // unchanged.
        history.Add({"Ann", 5'000'000'000, score});
    }
    // The newest fight stands in front. Of eleven, the one with score 1 has gone, and 2 is now the
    // oldest.
    EXPECT_EQ(history.fights.back().score, 2);
    EXPECT_THAT(ToJson(history),
                testing::StartsWith(R"({"fights":[{"playerName":"Ann","playerID":5000000000,"score":11},)"));
}

}  // namespace
}  // namespace tolvane
