#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/platform/DeviceId.h"
#include "engine/platform/Platform.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

TEST(DeviceIdTest, ItFollowsTheMachineUnlessOverriddenAndIsNeverShort) {
    const TemporaryFolder profile;
    const TemporaryFolder reinstall;
    unsetenv("TOLVANE_DEVICE_ID");
    const std::string id = FindDeviceId("0123456789abcdef:1000", profile.Path());
    EXPECT_EQ(FindDeviceId("0123456789abcdef:1000", reinstall.Path()), id);
    EXPECT_NE(FindDeviceId("0123456789abcdef:1001", profile.Path()), id);
    EXPECT_THAT(id, testing::Not(testing::HasSubstr("0123456789abcdef")));

    const std::string kept = FindDeviceId("", profile.Path());
    EXPECT_GE(kept.size(), 8u);
    EXPECT_NE(FindDeviceId("", reinstall.Path()), kept);

    setenv("TOLVANE_DEVICE_ID", "12345678", 1);
    EXPECT_EQ(FindDeviceId("machine", profile.Path()), "12345678");
    setenv("TOLVANE_DEVICE_ID", "1234567", 1);
    EXPECT_EQ(FindDeviceId("machine", profile.Path()), kept);
    unsetenv("TOLVANE_DEVICE_ID");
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
    EXPECT_EQ(Credentials(profile.Path(), true).Get("password"), "second");
    EXPECT_EQ(fs::status(profile.Path() / "credentials.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tolvane::engine
