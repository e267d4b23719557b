#include <gtest/gtest.h>

#include "engine/platform/DeviceId.h"
#include "engine/platform/Platform.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

/// Run by with-keyring, on a bus and a keyring of its own.
TEST(KeyringTest, CredentialsMoveThereAndLeaveNoFile) {
    if (!std::getenv("TOLVANE_TEST_KEYRING")) {
        GTEST_SKIP() << "run it through with-keyring, so that it stays out of your own keyring";
    }
    const TemporaryFolder profile;
    const TemporaryFolder other;
    Credentials(profile.Path(), /*useKeyring=*/false).Set("old", "from the file");
    {
        Credentials credentials(profile.Path(), true);
        credentials.Set("password", "secret");
        for (int tries = 0; tries < 600 && !fs::is_empty(profile.Path()); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(fs::is_empty(profile.Path()));
    Credentials later(profile.Path(), true);
    EXPECT_EQ(later.Get("password"), "secret");
    EXPECT_EQ(later.Get("old"), "from the file");
    EXPECT_EQ(Credentials(other.Path(), true).Get("password"), std::nullopt);
}

TEST(KeyringTest, TheDeviceSecretLivesThereForEveryProfile) {
    if (!std::getenv("TOLVANE_TEST_KEYRING")) {
        GTEST_SKIP() << "run it through with-keyring, so that it stays out of your own keyring";
    }
    const TemporaryFolder home;
    const std::string secret = KeptDeviceSecret(home.Path() / "one", /*useKeyring=*/true);
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_FALSE(fs::exists(home.Path() / "one"));
    EXPECT_EQ(KeptDeviceSecret(home.Path() / "two", true), secret);
    // A run that could not reach the keyring makes a file, and the next that can finds the account again.
    EXPECT_NE(KeptDeviceSecret(home.Path() / "two", false), secret);
    EXPECT_EQ(KeptDeviceSecret(home.Path() / "two", true), secret);
}

}  // namespace
}  // namespace tolvane::engine
