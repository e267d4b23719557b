/*
 * Checks that preferences survive restarts, damaged files, failed writes and kills, and that a
 * profile serves one running game at a time. Most tests write through one Preferences object and
 * read through another on the same folder, as two runs of the game would. Damage is made by
 * replacing prefs.json directly; the answers then come from the last good copy, and the damaged
 * text is kept under a numbered name. Log lines are gathered in reports, so a test can also
 * require silence.
 */
#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace tolvane::engine {
namespace {

using testing::HasSubstr;

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest() {
        Log::Redirect([this](std::string_view line) { reports += Concat(line, '\n'); });
    }
    // The redirected log holds this, so it must be let go before the members are destroyed.
    ~PreferencesTest() override { Log::Redirect(nullptr); }

    // The temporary saves when it is destroyed, so the value is on disk when Store returns.
    void Store(int coins) const { Preferences(folder.Path()).SetInt("coins", coins); }
    int Stored() const { return Preferences(folder.Path()).GetInt("coins", -1); }

    TemporaryFolder folder;
    // Built from folder, so it must be declared after it.
    const std::filesystem::path file = folder.Path() / "prefs.json";
    std::string reports;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossRuns) {
    {
        Preferences preferences(folder.Path());
        preferences.SetInt("number", -7);
        preferences.SetString("text", "{\"имя\":\n1}");
        preferences.SetInt("gone", 1);
        preferences.Delete("gone");
    }
    const Preferences preferences(folder.Path());
    EXPECT_EQ(preferences.GetInt("number"), -7);
    EXPECT_EQ(preferences.GetString("text"), "{\"имя\":\n1}");
    EXPECT_EQ(preferences.GetInt("text", 3), 3);
    EXPECT_FALSE(preferences.Has("gone"));
    EXPECT_EQ(reports, "");
}

TEST_F(PreferencesTest, AChangeIsWrittenWithoutBeingAskedFor) {
    Preferences preferences(folder.Path());
    preferences.SetInt("coins", 12);
    // Waits up to 600 * 50 ms = 30 s. The object stays alive and Flush is not called, so only a
    // save of its own accord can make the file.
    for (int tries = 0; tries < 600 && !exists(file); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_THAT(ReadWholeFile(file).value_or(""), HasSubstr("\"coins\": 12"));
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideAndTheLastGoodOneUsed) {
    Store(5);
    int number = 0;
    // Empty, cut short, not an object, not a whole number, and 2^32, which does not fit in 32
    // bits. Each is set aside under the next number.
    for (const char* damage : {"", "{\"coins\": 9", "[1]", "{\"coins\": 1.5}", "{\"coins\": 4294967296}"}) {
        ReplaceFile(file, damage);
        EXPECT_EQ(Stored(), 5) << damage;
        EXPECT_EQ(ReadWholeFile(Concat(file.string(), ".damaged-", ++number)), damage);
    }
    EXPECT_THAT(reports, HasSubstr("unreadable"));
}

TEST_F(PreferencesTest, AValueThatCannotBeKeptCostsThatKeyAloneAndTheGoodCopyGivesItBack) {
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const std::string damaged[] = {R"("coins": 1.5)",     R"("coins": true)",  R"("coins": null)",
                                   R"("coins": NaN)",     R"("coins": 1e400)", R"("coins": {"a": 1})",
                                   "\"coins\": \"\xff\"", "\"co\xffins\": 7",  Concat(R"("coins": )", deep)};
    int number = 0;
    for (const bool goodCopy : {true, false}) {
        for (const std::string& value : damaged) {
            Store(5);
            if (!goodCopy) {
                // Without the good copy coins falls back to the default of -1, while name is still
                // read from the damaged file.
                std::filesystem::remove(folder.Path() / "prefs.good.json");
            }
            const std::string text = Concat(R"({"name": "kept", )", value, "}");
            ReplaceFile(file, text);
            Preferences preferences(folder.Path());
            EXPECT_EQ(preferences.GetInt("coins", -1), goodCopy ? 5 : -1) << value;
            EXPECT_EQ(preferences.GetString("name"), "kept") << value;
            // The bad byte in the key must not be replaced to make a new key.
            EXPECT_FALSE(preferences.Has("co\uFFFDins")) << value;
            EXPECT_TRUE(preferences.Flush());
            EXPECT_EQ(ReadWholeFile(Concat(file.string(), ".damaged-", ++number)), text) << value;
        }
    }
    EXPECT_THAT(reports,
                HasSubstr("1 of its values cannot be kept; going on with those of its last good copy"));
}

TEST_F(PreferencesTest, ADamagedValueIsKeptAndItsLastGoodTextOutlivesNewSaves) {
    Preferences(folder.Path()).SetString("record", "good");
    // This is valid JSON, so loading finds no fault, and only the caller can tell that the text is
    // damaged. The save that follows must not cost the good text.
    ReplaceFile(file, R"({"record": "go#d"})");
    Preferences preferences(folder.Path());
    preferences.SetInt("other", 1);
    preferences.Flush();

    preferences.SetAsideDamaged("record");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "record.damaged-1"), "go#d");
    EXPECT_EQ(preferences.LastGoodString("record"), "good");
    EXPECT_THAT(reports, HasSubstr("record.damaged-1"));
}

TEST_F(PreferencesTest, AFullDiskIsReportedLosesNothingAndIsTriedAgain) {
    Store(5);
    Preferences preferences(folder.Path());
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Files may grow to 4 bytes only, so saving fails as on a full disk. The hard limit is left
    // alone, or the soft one could not be raised again.
    const rlimit full{4, roomy.rlim_max};
    // By default this signal ends the process; when it is ignored, the write returns an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    preferences.SetInt("coins", 6);
    const bool saved = preferences.Flush();
    const int storedMeanwhile = Stored();
    setrlimit(RLIMIT_FSIZE, &roomy);

    // Checked only now because the limit held for the whole process, test output included.
    EXPECT_FALSE(saved);
    EXPECT_EQ(storedMeanwhile, 5);
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(Stored(), 6);
    EXPECT_THAT(reports, HasSubstr("cannot save"));
}

TEST_F(PreferencesTest, AKillAtAnyMomentLeavesAWholeFile) {
    Store(0);
    for (int round = 1; round <= 20; ++round) {
        const int before = Stored();
        const pid_t game = fork();
        if (game == 0) {
            Preferences preferences(folder.Path());
            // A large file makes each save take longer, so a kill is likelier to land in the
            // middle of one.
            preferences.SetString("ballast", std::string(100'000, 'x'));
            while (true) {
                preferences.SetInt("coins", preferences.GetInt("coins") + 1);
                preferences.Flush();
            }
        }
        // From 1.7 ms in the first round to 34 ms in the last, to stop the child at different
        // points of its work.
        std::this_thread::sleep_for(std::chrono::microseconds(1700 * round));
        kill(game, SIGKILL);
        // The child must be gone before the file is read, or it could still be writing.
        waitpid(game, nullptr, 0);
        EXPECT_GE(Stored(), before);
    }
    EXPECT_EQ(reports, "");
}

TEST_F(PreferencesTest, OneGameAtATimeUsesAProfileAndItsQualityLevelIsKept) {
    const PlatformOptions options{.profile = folder.Path() / "new" / "profile"};
    {
        const Platform first(options);
        EXPECT_THAT([&] { Platform second(options); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
        Platform::SetQualityLevel(7);
    }
    // The first platform has been destroyed, so the profile is free again. The level of 7 set
    // there comes back as kHighestQuality.
    const Platform later(options);
    EXPECT_EQ(Platform::QualityLevel(), Platform::kHighestQuality);
}

}  // namespace
}  // namespace tolvane::engine
