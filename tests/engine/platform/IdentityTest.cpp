/*
 * Checks how a device id is found, how a device secret is kept in a file when no keyring can be
 * reached, and how credentials are stored in the same situation. The id comes from an override in
 * the environment, from the machine's identity or from something kept on disk, and the tests tell
 * these apart by changing one at a time. Environment variables belong to the whole process, so
 * what one test sets stays for the next unless it is unset.
 */
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/Strings.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Platform.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

TEST(DeviceIdTest, ItFollowsTheMachineUnlessOverriddenAndIsNeverShort) {
    const TemporaryFolder profile;
    const TemporaryFolder reinstall;
    // A value inherited from the environment would override the ids expected below.
    unsetenv("TOLVANE_DEVICE_ID");
    const std::string id = FindDeviceId("0123456789abcdef:1000", profile.Path());
    EXPECT_EQ(FindDeviceId("0123456789abcdef:1000", reinstall.Path()), id);
    EXPECT_NE(FindDeviceId("0123456789abcdef:1001", profile.Path()), id);
    EXPECT_THAT(id, testing::Not(testing::HasSubstr("0123456789abcdef")));

    // Without a machine identity the id is tied to the profile folder, so another folder gives
    // another id.
    const std::string kept = FindDeviceId("", profile.Path());
    EXPECT_GE(kept.size(), 8u);
    EXPECT_NE(FindDeviceId("", reinstall.Path()), kept);

    setenv("TOLVANE_DEVICE_ID", "12345678", 1);
    EXPECT_EQ(FindDeviceId("machine", profile.Path()), "12345678");
    // One character fewer than the 8 accepted above, so the override is ignored and the id kept in
    // the profile comes back.
    setenv("TOLVANE_DEVICE_ID", "1234567", 1);
    EXPECT_EQ(FindDeviceId("machine", profile.Path()), kept);
    unsetenv("TOLVANE_DEVICE_ID");
}

TEST(DeviceSecretTest, WithoutAKeyringItIsMadeOnceIntoAPrivateFileThatOutlivesEveryProfile) {
    const TemporaryFolder home;
    // Nothing listens at this address, so the keyring is out of reach and the secret goes to a
    // file although useKeyring is true.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    const fs::path folder = home.Path() / "settings" / "tolvane";
    std::vector<std::string> secrets(6);
    {
        std::vector<std::jthread> runs;
        for (std::string& secret : secrets) {
            // Six threads race to make the first secret. Each writes a string of its own, and
            // jthread joins at the end of the block, so all are done before the comparison.
            runs.emplace_back([&] { secret = KeptDeviceSecret(folder, /*useKeyring=*/true); });
        }
    }
    EXPECT_EQ(secrets[0].size(), 64u);
    EXPECT_THAT(secrets, testing::Each(secrets[0]));
    EXPECT_EQ(fs::status(folder / "device-secret").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no drafts are left";
    EXPECT_NE(KeptDeviceSecret(home.Path() / "another user", true), secrets[0]);

    const fs::path profile = home.Path() / "profile";
    const auto deviceId = [&] {
        // The platform is gone when the lambda returns, before the profile is deleted. The second
        // id can then match only through the secret's folder.
        const Platform platform({.profile = profile, .identity = "", .secretFolder = folder});
        return Platform::DeviceId();
    };
    const std::string id = deviceId();
    fs::remove_all(profile);
    EXPECT_EQ(deviceId(), id);
    EXPECT_THAT(id, testing::Not(testing::HasSubstr(secrets[0].substr(0, 8))));
}

TEST(DeviceSecretTest, AFileOfTheUsersThatHoldsNoneIsPutAsideAndOneOfAnothersIsLeftUnused) {
    const TemporaryFolder home;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    // 64 times a passes for a secret; 20 of them, or 64 times z, do not.
    const std::string planted(64, 'a');
    const std::string line = Concat(planted, "\n");
    const fs::path elsewhere = home.Path() / "elsewhere";
    ReplaceFile(elsewhere, line);
    const fs::path foreign = home.Path() / "someone else's";
    ReplaceFile(foreign, line);
    // Only a superuser can give a file away; other runs test the rest.
    const bool othersFiles = chown(foreign.c_str(), 65534, 65534) == 0;
    // Kept means the text found is the secret. PutAside means the file is renamed and a new secret
    // made. Unused means the call returns an empty string and leaves the other user's file as it
    // was.
    enum Outcome { Kept, PutAside, Unused };
    struct Case {
        const char* what;
        std::string text;
        fs::path link;
        Outcome outcome;
    };
    const Case cases[] = {{"empty", "", {}, PutAside},
                          {"cut short", planted.substr(0, 20), {}, PutAside},
                          {"not a secret", Concat(std::string(64, 'z'), "\n"), {}, PutAside},
                          {"readable by all", line, {}, Kept},
                          {"a link to the user's own", "", elsewhere, Kept},
                          {"a link to another's", "", foreign, Unused}};
    for (const Case& each : cases) {
        if (each.link == foreign && !othersFiles) {
            continue;
        }
        SCOPED_TRACE(each.what);
        const fs::path folder = home.Path() / each.what;
        const fs::path file = folder / "device-secret";
        fs::create_directories(folder);
        if (!each.link.empty()) {
            fs::create_symlink(each.link, file);
        } else {
            ReplaceFile(file, each.text);
            // Opens the file to everyone, so that the last check proves it was narrowed to its
            // owner again.
            fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
        }
        const std::string secret = KeptDeviceSecret(folder, /*useKeyring=*/true);
        // Fails if a new secret is made but not stored.
        EXPECT_EQ(KeptDeviceSecret(folder, true), secret);
        EXPECT_EQ(fs::exists(folder / "device-secret.damaged-1"), each.outcome == PutAside);
        if (each.outcome == Unused) {
            EXPECT_EQ(secret, "");
            EXPECT_EQ(ReadWholeFile(foreign), line);
            continue;
        }
        EXPECT_EQ(secret.size(), 64u);
        EXPECT_EQ(secret == planted, each.outcome == Kept);
        EXPECT_EQ(fs::symlink_status(file).type(),
                  each.link.empty() ? fs::file_type::regular : fs::file_type::symlink);
        // status follows a link, so this checks the file it points to, while symlink_status above
        // looks at the link itself.
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(CredentialsTest, WithoutAKeyringTheyGoToAPrivateFile) {
    const TemporaryFolder profile;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    {
        Credentials credentials(profile.Path(), /*useKeyring=*/true);
        EXPECT_EQ(credentials.Get("password"), std::nullopt);
        credentials.Set("password", "first");
        credentials.Set("password", "second");
    }
    // A new object has to read the value from the file, where the later Set must have won.
    EXPECT_EQ(Credentials(profile.Path(), true).Get("password"), "second");
    EXPECT_EQ(fs::status(profile.Path() / "credentials.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tolvane::engine
