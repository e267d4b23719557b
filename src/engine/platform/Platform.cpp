/*
 * Owns the services of a running game and lets static calls reach them through `current`. Each
 * Platform puts itself there when it is made and brings back the one before when it goes, so they
 * must go in the reverse order of their making. The device identifier is worked out at its first
 * use and then kept, while links and haptics are only raised as events.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/DeviceId.h"

namespace tolvane::engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kQualityKey = "engine.quality";
constexpr int kDefaultQuality = 1;

Platform* current = nullptr;

/// A folder that cannot be made does not stop the game: it is reported, like every save that then fails.
fs::path PrepareProfile(const fs::path& folder) {
    if (folder.empty()) {
        return folder;
    }
    std::error_code error;
    // True only for a folder made just now, so one that was there before keeps its permissions.
    if (fs::create_directories(folder, error)) {
        fs::permissions(folder, fs::perms::owner_all, error);
    } else if (error) {
        Log::Report("cannot make the profile ", folder.string(), ": ", error.message());
    }
    fs::path canonical = fs::canonical(folder, error);
    return error ? folder : canonical;
}

}  // namespace

// Members are set up in the order of their declaration: the lock is taken before Preferences reads
// the folder and starts its thread, and `current` changes last, so a constructor that throws
// leaves it as it was.
Platform::Platform(const PlatformOptions& options)
    : profile(PrepareProfile(options.profile)),
      identity(options.identity),
      secretFolder(options.secretFolder),
      useKeyring(options.useKeyring),
      lock(profile),
      preferences(profile),
      credentials(profile, options.useKeyring),
      web(options.lockstep),
      previous(std::exchange(current, this)) {}

Platform::~Platform() {
    current = previous;
}

Platform& Platform::Current() {
    if (!current) {
        // Its constructor sets `current`, so later calls find it there.
        static Platform inMemory;
        return inMemory;
    }
    return *current;
}

const std::string& Platform::DeviceId() {
    Platform& platform = Current();
    if (platform.deviceId.empty()) {
        if (platform.identity.empty() && !platform.secretFolder.empty()) {
            platform.identity = KeptDeviceSecret(platform.secretFolder, platform.useKeyring);
        }
        platform.deviceId = FindDeviceId(platform.identity, platform.profile);
    }
    return platform.deviceId;
}

std::string_view Platform::Version() {
    return TOLVANE_VERSION;
}

int Platform::QualityLevel() {
    // Clamped on reading too, as the file may hold anything: a stored 7 reads as 2, and -1 as 0.
    return std::clamp(Prefs().GetInt(kQualityKey, kDefaultQuality), 0, kHighestQuality);
}

void Platform::SetQualityLevel(int level) {
    Prefs().SetInt(kQualityKey, std::clamp(level, 0, kHighestQuality));
}

void Platform::HttpGet(const Object* owner, std::string address, CancelToken token, Web::Callback done) {
    Current().web.Get(owner, std::move(address), token, std::move(done));
}

void Platform::OpenLink(const std::string& address) {
    if (IsWebAddress(address)) {
        Current().e_openLink.Raise(address);
    } else {
        Log::Error("Not a web address: ", address);
    }
}

}  // namespace tolvane::engine
