/*
 * Exercises the player's record through its whole life: first creation, loading from damaged text,
 * spending and earning, missions, skills and the number formats shown to the player. Most tests
 * change the record in memory or feed JSON in through the preferences, then compare either the
 * live record or the stored one. The tests about damaged files start a second device on a
 * temporary folder and read that folder once the device is gone.
 */
#include <ranges>

#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

using Kind = Mission::MissionType;

// The commas stand only between the items, so Repeated("0", 3) gives 0,0,0 and the caller supplies
// the brackets.
std::string Repeated(std::string_view item, int count) {
    return Join(std::vector(count, item), ",");
}

class RecordsTest : public GameTest {
protected:
    // Puts the text where the saved record lives and loads it again, so a test sees what the
    // loader makes of it.
    static void LoadFrom(std::string json) {
        Platform::Prefs().SetString("pData", std::move(json));
        Data().LoadPlayerData();
    }

    // Puts the mission of this kind that comes after skip others into the slot, with no progress.
    // More than skip missions of the kind must exist, because std::next does not stop at the end.
    // The result refers to the catalogue's own entry, so callers can compare addresses.
    static const Mission& Activate(int slot, Kind kind, int skip = 0) {
        auto ofKind =
            Data().missions->allMissions | std::views::filter([&](auto& m) { return m.myType == kind; });
        const Mission& mission = *std::next(ofKind.begin(), skip);
        Record().activeMissions.at(slot) = {mission.missionID, 0.0f};
        return mission;
    }
};

TEST_F(RecordsTest, AFirstRunStoresTheNewRecordAndDrawsSixMissions) {
    // The comparison is on the exact text, so the order of the fields, the number format (1.0, not
    // 1) and the length of each list are all part of what is checked.
    const std::string expected = Concat(
        R"({"playerLevel":1,"playerExp":0,"playerPoints":0,"playerRank":0,"killTotal":0,"destroyTotal":0,)",
        R"("dmgTotal":0,"cD":0,"lD":0,"s":0.0,"playerSkills":[)", Repeated("0", 10), R"(],"rRews":[)",
        Repeated("0", 50), R"(],"playerMoney":0,"playerGold":0,"playerBaseLvl":1,)",
        R"("equiedItems":[{"id":0,"progress":1.0,"count":1},)",
        Repeated(R"({"id":-1,"progress":0.0,"count":0})", 9), R"(],"openedGranades":[1.0,)",
        Repeated("0.0", 9), R"(],"myItems":[],"myBuildings":[)",
        R"({"id":1,"progress":1.0,"count":2},{"id":31,"progress":1.0,"count":2},)",
        R"({"id":61,"progress":1.0,"count":2}],"activeMissions":[)",
        Repeated(R"({"missionID":-1,"missionProgress":0.0})", 10),
        R"(],"totalFinishMissions":0,"currentLevel":1,"levels":[)", Repeated("{}", 50),
        R"(],"nextItemToOpen":-1})");
    EXPECT_EQ(Platform::Prefs().GetString("pData"), expected);

    std::set<int> missions;
    for (const MissionData& slot : std::span(Record().activeMissions).first(6)) {
        missions.insert(slot.missionID);
    }
    // Six different ids in the set mean that no mission was drawn twice. The set is sorted, so
    // checking its first id against zero covers the other five as well.
    EXPECT_EQ(missions.size(), 6U);
    EXPECT_GE(*missions.begin(), 0);
    EXPECT_TRUE(Record().activeMissions[6].IsEmpty());
}

TEST_F(RecordsTest, AMisshapenRecordIsFittedAndKeepsTheRest) {
    LoadFrom(R"({"playerMoney":77,"playerGold":"x","playerSkills":[3],"playerBaseLvl":900,"currentLevel":4000,
                 "equiedItems":[{"id":555},null,{"id":4,"progress":1,"count":1}],"cD":-4,
                 "myItems":[{"id":556},{"id":20,"progress":0.5}],"activeMissions":[{"missionID":777}],
                 "nextItemToOpen":557})");
    const PlayerData& record = Record();
    EXPECT_EQ(record.playerMoney, 77);
    EXPECT_EQ(record.playerSkills[0], 3);
    // Item 555 gives way to item 0, which a new record also wears in this slot. The null after it
    // does not shift the list, so item 4 is still found at index 2.
    EXPECT_EQ(record.equiedItems[0].id, 0);
    EXPECT_EQ(record.equiedItems[2].id, 4);
    // Of the two owned items only 20 survives, since 556 is dropped and not replaced. The unknown
    // mission 777 is treated differently: its slot must end up with a mission that exists.
    ASSERT_EQ(record.myItems.Count(), 1);
    EXPECT_EQ(record.myItems[0].progress, 0.5f);
    EXPECT_TRUE(Data().missions->GetMissionByID(record.activeMissions[0].missionID));
    // Each bad number has its own outcome: the unknown item 557 becomes -1, base level 900 falls
    // back to 1, level 4000 is cut to 49, the last index of the 50 levels, and -4 rises to 0.
    EXPECT_EQ(std::tuple(record.nextItemToOpen, record.playerBaseLvl, record.currentLevel, record.cD),
              std::tuple(-1, 1, 49, 0));
}

TEST_F(RecordsTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOn) {
    const TemporaryFolder profile;
    {
        // The device lives only in this block, so it has shut down before the folder is searched.
        const Platform device({.profile = profile.Path()});
        // The closing brace is missing, so the text cannot be read as a whole. The three buildings
        // checked next are those of a new record.
        LoadFrom(R"({"playerMoney":12)");
        EXPECT_EQ(StoredRecord().myBuildings.Count(), 3);
    }
    const auto holdsIt = [](const std::filesystem::path& file) {
        return ReadWholeFile(file).value_or("").find(R"({"playerMoney":12)") != std::string::npos;
    };
    EXPECT_TRUE(std::ranges::any_of(std::filesystem::directory_iterator(profile.Path()), holdsIt));
}

TEST_F(RecordsTest, ARecordWithNothingUsableNeverTakesThePlaceOfTheGoodCopy) {
    Record().playerMoney = 777;
    const std::string good = ToJson(Record());
    std::string withNaN = good;
    // The 14 characters replaced are exactly "playerGold":0 with its quotes. This relies on the
    // gold being 0 in the record; if the text were not found, replace would throw.
    withNaN.replace(withNaN.find(R"("playerGold":0)"), 14, R"("playerGold":NaN)");
    const std::string nothing = R"({"playerMoney":"12345"})";
    const std::string little = R"({"playerMoney":"12345","cD":1})";
    Record().playerMoney = 999;
    const std::string newer = ToJson(Record());
    Record().playerMoney = 777;
    const std::string nullRecord = R"({"pData": null})";
    // Each case gives the text of prefs.json, whether a good copy lies beside it, the money
    // expected after loading, and the file that must hold the rejected text. For example, a record
    // with nothing usable yields 777 from the good copy but 0 without one. A NaN in the gold field
    // costs neither the money nor the record, so nothing is set aside. When pData is not text at
    // all, the whole preferences file is kept.
    const struct {
        std::string file;
        bool goodCopy;
        int money;
        const char* keptAs;
        std::string kept;
    } cases[] = {{ValueTableText({{"pData", nothing}}), true, 777, "pData.damaged-1", nothing},
                 {ValueTableText({{"pData", nothing}}), false, 0, "pData.damaged-1", nothing},
                 {ValueTableText({{"pData", withNaN}}), false, 777, nullptr, ""},
                 {ValueTableText({{"pData", little}}), true, 777, "pData.damaged-1", little},
                 {ValueTableText({{"pData", newer}}), true, 999, nullptr, ""},
                 {nullRecord, true, 777, "prefs.json.damaged-1", nullRecord}};
    for (const auto& [text, goodCopy, money, keptAs, kept] : cases) {
        // A new folder for each case keeps files set aside by one from changing the name, such as
        // damaged-1, that the next one expects.
        const TemporaryFolder profile;
        ReplaceFile(profile.Path() / "prefs.json", text);
        if (goodCopy) {
            ReplaceFile(profile.Path() / "prefs.good.json", ValueTableText({{"pData", good}}));
        }
        {
            const Platform device({.profile = profile.Path()});
            Data().LoadPlayerData();
            EXPECT_EQ(Record().playerMoney, money) << text;
            EXPECT_EQ(Record().myBuildings.Count(), 3) << text;
        }
        // Read after the device has closed, so a write at shutdown would show too. The copy must
        // be unchanged even in the case where a newer record with 999 was loaded.
        if (goodCopy) {
            const std::string copy = ReadWholeFile(profile.Path() / "prefs.good.json").value();
            EXPECT_EQ(FindValue<std::string>(*ParseValueTable(copy), "pData"), good) << text;
        }
        if (keptAs) {
            EXPECT_EQ(ReadWholeFile(profile.Path() / keptAs), kept) << text;
        }
    }
}

TEST_F(RecordsTest, TheGraphicsLevelSetsTheFrameRate) {
    EXPECT_EQ(Clock::TargetFrameRate(), 44);
    EXPECT_FALSE(Platform::Prefs().Has("settingsData"));
    // Level 7 runs at the same 30 as level 0, yet the check after the loop shows it is stored as 7
    // and not corrected.
    for (const auto& [graphic, rate] : {std::pair(0, 30), {2, 60}, {7, 30}}) {
        Data().settingsData.graphic = graphic;
        Data().SaveSettings();
        Data().LoadSettings();
        EXPECT_EQ(Clock::TargetFrameRate(), rate);
    }
    EXPECT_EQ(Platform::Prefs().GetString("settingsData"),
              R"({"graphic":7,"vibro":1,"fps":0,"volume":0.5,"music":1})");
}

TEST_F(RecordsTest, SpendingNeedsTheBalanceAndOnlyMoneyReportsAShortfall) {
    std::string heard;
    const auto res = [&](bool success) { heard += success ? "yes " : "no "; };
    // The callback and the event write to the same string, so the expected text also fixes their
    // order: "no " from the money, nothing for the 11 gold that 10 cannot cover, then "yes "
    // before the event adds 7.
    Data().e_SpendGold.Subscribe(&Data(), [&](int price) { heard += ToText(price); });
    Data().AddGold(10, nullptr);
    EXPECT_FALSE(Data().SpendMoney(res, 1));
    EXPECT_FALSE(Data().SpendGold(res, 11));
    EXPECT_TRUE(Data().SpendGold(res, 7));
    EXPECT_EQ(heard, "no yes 7");
    EXPECT_EQ(StoredRecord().playerGold, 3);
}

TEST_F(RecordsTest, LargeNumbersSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    Data().AddMoney(kMost, nullptr);
    Data().AddMoney(5, nullptr);
    EXPECT_EQ(Record().playerMoney, kMost);
    EXPECT_EQ(Data().ReqExp(0), Data().settings->baseExperience);
    // The requirement is held within 1 and the largest int, however far the level lies outside the
    // normal range.
    EXPECT_EQ(Data().ReqExp(5000), kMost);
    EXPECT_EQ(Data().ReqExp(-5000), 1);
    EXPECT_EQ(GameData::IntParseFast("1234"), 1234);
    // Parsing wraps where the sums above saturate: 4294967297 is 2^32 + 1, which leaves 1 in 32
    // bits.
    EXPECT_EQ(GameData::IntParseFast("4294967297"), 1);
}

TEST_F(RecordsTest, AnItemsProgressIsReplacedAndANewItemIsNeverOneAlreadyBegun) {
    Data().AddItem(4, 1.0f);
    EXPECT_TRUE(Data().haveNewItems);
    Data().AddItem(20, 0.3f);
    Data().AddItem(20, 0.5f);
    // The flag raised by the complete item 4 is down again after the two partial additions. Item
    // 20 ends at 0.5, the last value given, and not at the sum of 0.8.
    EXPECT_FALSE(Data().haveNewItems);
    EXPECT_EQ(StoredRecord().CheckItem(20)->progress, 0.5f);
    EXPECT_FALSE(Record().CheckItem(-1));

    // Adding a little progress marks the item as begun, so it must not be offered again and the
    // loop runs out of items. If one did come back, the assertion would end the test instead of
    // looping forever.
    while (const ItemSO* item = Record().FindNewItem()) {
        ASSERT_FALSE(Record().CheckItem(item->itemID));
        Data().AddItem(item->itemID, 0.1f);
    }
    for (const Asset<ItemSO>& item : Data().items->itemsBase) {
        // After the loop the record holds each item except those in the slot type other, which is
        // where the money, gold and progress rewards belong.
        EXPECT_EQ(Record().CheckItem(item->itemID) != nullptr, item->slotType != SlotType::other)
            << item.Name();
    }
    const ItemSO neverDrops;
    EXPECT_FALSE(PickByDropRate({&neverDrops}));
}

TEST_F(RecordsTest, EveryMissionFinishesAtExactlyItsCountAndOnlyOnce) {
    MissionsData& missions = *Data().missions;
    for (const Mission& mission : missions.allMissions) {
        Record().activeMissions = {};
        Record().activeMissions[9].missionID = mission.missionID;
        missions.haveFinishedMissions = false;
        // Large counts advance by 50 to keep the number of steps down. The check before each step
        // shows the mission still open, so a count of 3 must finish on the third step and not
        // sooner; for counts above 200 the finish is exact only if they are multiples of 50.
        const int step = mission.coundReq > 200 ? 50 : 1;
        for (int done = 0; done < mission.coundReq; done += step) {
            ASSERT_FALSE(missions.haveFinishedMissions) << mission.missionID;
            missions.IncrementMission(mission.myType, step);
        }
        // Reading the flag also clears it, so the extra step that follows would be seen if it
        // finished the mission a second time.
        EXPECT_TRUE(std::exchange(missions.haveFinishedMissions, false)) << mission.missionID;
        missions.IncrementMission(mission.myType, 1);
        EXPECT_FALSE(missions.haveFinishedMissions);
        EXPECT_EQ(StoredRecord().activeMissions[9].missionProgress, 1.0f);
    }
}

TEST_F(RecordsTest, MissionsOfOneKindAdvanceTogetherAndAReplacementIsNoneOfTheOthers) {
    Record().activeMissions = {};
    const Mission& first = Activate(0, Kind::Kill);
    const Mission& second = Activate(1, Kind::Kill, 1);
    Activate(2, Kind::Destroy);
    Data().missions->IncrementMission(Kind::Kill, 3);
    // Progress is stored as a fraction of the mission's own count, so the same three kills move
    // the two missions by different amounts when their counts differ.
    EXPECT_FLOAT_EQ(Record().activeMissions[0].missionProgress, 3.0f / first.coundReq);
    EXPECT_FLOAT_EQ(Record().activeMissions[1].missionProgress, 3.0f / second.coundReq);
    EXPECT_EQ(Record().activeMissions[2].missionProgress, 0.0f);

    for (int i = 0; i < 50; ++i) {
        // The id is read anew each round because the reset may have put another mission in the
        // slot. The second kill mission is still active in slot 1, so it must not be drawn as the
        // replacement.
        const auto [slot, next] = Data().ResetMission(Record().activeMissions[0].missionID);
        EXPECT_EQ(slot->missionProgress, 0.0f);
        EXPECT_NE(next, &second);
    }
    EXPECT_EQ(Data().ResetMission(999).first, nullptr);
}

TEST_F(RecordsTest, ThreeDifferentSkillsAreOffered) {
    const List<const SkillSO*> offer = Data().skills->GetRandomSkills();
    EXPECT_EQ(std::set(offer.begin(), offer.end()).size(), 3U);
    // The offer holds pointers into this list, so it must not be used after the resize.
    Data().skills->mySkills.resize(2);
    EXPECT_EQ(Data().skills->GetRandomSkills().Count(), 2);
}

TEST(FormatTest, NumbersAndTimers) {
    // Numbers are cut, not rounded, and a unit starts only at ten of it: 9999 is written out,
    // 10'000 becomes 10K, and 9'999'999 stays 9,999K until ten million gives 10M.
    const std::pair<int, const char*> cases[] = {
        {9999, "9,999"},     {10'000, "10K"},   {99'999, "99K"}, {9'999'999, "9,999K"},
        {10'000'000, "10M"}, {-5000, "-5,000"}, {-500, "-500"},  {1'234'567'890, "1,234M"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Settings::KiloFormat(number), text);
    }
    EXPECT_EQ(Settings::TimerFormat(75), "01:15");
    EXPECT_EQ(Settings::TimerFormat(3600), "00:00");
    // 13 hours take 46,800 of the 50,000 seconds, and the 3,200 left are 53 minutes and 20
    // seconds. The 3600 above shows no hour at all.
    EXPECT_EQ(Settings::TimerFormat(50'000.0), "13:53:20");
}

}  // namespace
}  // namespace tolvane
