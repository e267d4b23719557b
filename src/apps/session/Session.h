#pragma once

#include <filesystem>
#include <optional>

#include "apps/session/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Runtime.h"

namespace tolvane {

struct SessionOptions {
    /// Adds the options that every program with a session has.
    void Declare(CommandLine& arguments);

    std::filesystem::path profile;
    std::filesystem::path content;  ///< Found by itself when empty.
    std::string server;             ///< Empty for the built-in service.
    std::optional<engine::PixelSize> size;
    bool log = false;
    /// Makes the session a playtest: one that repeats itself exactly, on a device of its own that is made up
    /// from the seed, and that leaves the keyring alone.
    std::optional<std::uint64_t> playtestSeed;
};

/// One run of the game, with nothing yet to see or hear it by: the profile, the runtime and the online
/// client.
class Session {
public:
    /// Throws, with a line fit for the player, when the content is missing or the profile is in use.
    explicit Session(const SessionOptions& options);

    /// Loads the scene that the game begins with.
    static void Boot();
    /// Pauses the game, which makes it save, and answers whether all of that reached the disk.
    bool Close();

    engine::Platform& GetPlatform() { return platform; }

private:
    const std::filesystem::path content;
    engine::Platform platform;
    engine::Runtime runtime;
    engine::Object subscriber;
};

}  // namespace tolvane
