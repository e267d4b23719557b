/*
 * Turns command-line options into a running game and closes it again. Declare binds parsers that
 * write into a SessionOptions; the constructor then builds the content path, the platform and the
 * runtime, and connects the global services to them. Boot comes after that and loads the first
 * scene. A playtest seed changes the device identity, the random seed and the lockstep setting
 * together.
 */
#include "apps/session/Session.h"

#include <csignal>
#include <random>

#include "apps/session/Folders.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "game/core/data/GlobalData.h"
#include "game/versus/OnlineLink.h"
#include "online/client/OnlineClient.h"

namespace tolvane {
using namespace engine;
namespace {

constexpr int kShortestSide = 100;
constexpr int kLongestSide = 8192;

PixelSize ParseSize(std::string_view text) {
    const auto sides = Split(text, 'x');
    const auto side = [&](std::size_t index) {
        // Text without exactly two parts yields no number, so "720" and "1x2x3" end in the same
        // error as "50x720", whose 50 is below the shortest side.
        const auto pixels = sides.size() == 2 ? ParseNumber<int>(sides[index]) : std::nullopt;
        if (!pixels || *pixels < kShortestSide || *pixels > kLongestSide) {
            throw std::invalid_argument(
                Concat("a size such as 720x1280, with sides from ", kShortestSide, " to ", kLongestSide));
        }
        return *pixels;
    };
    return {side(0), side(1)};
}

std::string CheckedServer(const std::string& address) {
    try {
        // Built just so that the client's own validation judges the address, and discarded at
        // once.
        const online::OnlineClient client({.address = address});
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("a server's address: https://HOST[:PORT], or http:// on this machine");
    }
    return address;
}

CommandLine::Take FolderInto(std::filesystem::path& folder) {
    return [&folder](const std::string& text) {
        std::error_code error;
        // A folder that does not exist yet is accepted; what is refused is an empty text or an
        // existing path that is not a folder.
        if (text.empty() ||
            (std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error))) {
            throw std::invalid_argument("a folder");
        }
        folder = text;
    };
}

PlatformOptions PlatformFor(const SessionOptions& options) {
    if (options.playtestSeed) {
        // The identity follows from the seed alone, so seed 7 gives "playtest 7" on every run.
        return {.profile = options.profile, .identity = Concat("playtest ", *options.playtestSeed)};
    }
    return {.profile = options.profile,
            .identity = "",
            .secretFolder = DeviceFolder(),
            .useKeyring = true,
            .lockstep = false};
}

}  // namespace

void SessionOptions::Declare(CommandLine& arguments) {
    // The parsers hold references to this object, so it must stay in place until the arguments
    // have been parsed.
    const auto takeServer = [this](const std::string& text) { server = CheckedServer(text); };
    const auto takeSize = [this](const std::string& text) { size = ParseSize(text); };
    arguments.Option("--profile", "DIR", FolderInto(profile), "The folder that progress is kept in");
    arguments.Option("--server", "URL", takeServer, "Play on this server instead of the built-in service");
    arguments.Option("--size", "WxH", takeSize, "The size of the screen");
    arguments.Option("--content", "DIR", FolderInto(content), "The folder of the game's content");
    arguments.Flag("--log", log, "Write diagnostic messages to standard error");
}

// Members are built in the order the class declares them. The content path comes first because the
// runtime is given it, and because a failed search then throws before the platform is set up.
Session::Session(const SessionOptions& options)
    : content(FindContent(options.content)),
      platform(PlatformFor(options)),
      runtime({.content = content,
               .seed = options.playtestSeed ? *options.playtestSeed : std::random_device()(),
               .lockstep = options.playtestSeed.has_value()}) {
    // A reader that hangs up, or a file that may not grow, is an error to report and not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    GlobalData::log = options.log;
    Log::SetEnabled(options.log);
    Runtime::Provide<OnlineLink>(options.server);
    Input::Reset();
    if (options.size) {
        Screen::SetSize({static_cast<float>(options.size->width), static_cast<float>(options.size->height)});
    }
    // Both handlers are registered under the subscriber, which is declared last and so is
    // destroyed before the runtime and the platform.
    Runtime::On(Phase::Input).Subscribe(&subscriber, [this] { platform.Update(); });
    runtime.e_appPause.Subscribe(&subscriber, [](bool /*paused*/) { Platform::Prefs().Save(); });
}

void Session::Boot() {
    if (Scenes::Names().empty()) {
        throw ContentError("scenes.yaml:1: there is no scene to begin with");
    }
    Scenes::LoadNow(Scenes::Names().front());
}

bool Session::Close() {
    // The order matters: pausing has to set off the saving before Flush is asked how it went.
    runtime.SetAppPaused(true);
    return Platform::Prefs().Flush();
}

}  // namespace tolvane
