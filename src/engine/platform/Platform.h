#pragma once

#include <filesystem>
#include <memory>

#include "engine/base/Event.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Web.h"

namespace tolvane::engine {

enum class Haptic { LightImpact, Success };

struct PlatformOptions {
    /// The folder for all that is kept across runs. With none, everything stays in memory.
    std::filesystem::path profile;
    /// What the device identifier is derived from.
    std::string identity = "test";
    /// With no identity, the device's own secret is the identity, kept here when the keyring cannot take it;
    /// see KeptDeviceSecret. It is made when it is first needed.
    std::filesystem::path secretFolder;
    bool useKeyring = false;
    /// A download arrives in the frame after it was asked for, however long it takes.
    bool lockstep = true;
};

/// What the device does for the game, with or without a window. The static operations go to the Platform that
/// was made last; while there is none, to one that keeps everything in memory.
class Platform {
public:
    static constexpr int kHighestQuality = 2;

    /// Throws std::runtime_error when another game is running on the profile.
    explicit Platform(const PlatformOptions& options = {});
    ~Platform();

    static Preferences& Prefs() { return Current().preferences; }
    static Credentials& Secrets() { return Current().credentials; }
    static const std::filesystem::path& Profile() { return Current().profile; }
    /// The same in every run and every install of this user on this machine; at least 8 characters.
    static const std::string& DeviceId();
    static std::string_view Version();

    /// From 0 to kHighestQuality, and kept across runs.
    static int QualityLevel();
    static void SetQualityLevel(int level);

    /// See Web::Get.
    static void HttpGet(const Object* owner, std::string address, CancelToken token, Web::Callback done);
    /// Opens the address in the system's browser, if it is an http or https one.
    static void OpenLink(const std::string& address);
    static void PlayHaptic(Haptic preset) { Current().e_haptic.Raise(preset); }

    /// While this is set, losing the focus does not pause the game.
    static void SetRunsInBackground(bool runs) { Current().runsInBackground = runs; }
    static bool RunsInBackground() { return Current().runsInBackground; }

    /// For the loop, at the start of a frame.
    void Update() { web.Update(); }

    /// For the window, which carries them out.
    Event<const std::string&> e_openLink;
    Event<Haptic> e_haptic;

private:
    static Platform& Current();

    const std::filesystem::path profile;
    std::string identity;
    const std::filesystem::path secretFolder;
    const bool useKeyring;
    const FolderLock lock;
    Preferences preferences;
    Credentials credentials;
    Web web;
    std::string deviceId;
    bool runsInBackground = false;
    Platform* const previous;
};

}  // namespace tolvane::engine
