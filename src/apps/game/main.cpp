/*
 * Runs the desktop game, unless the command line asks for the version or a content check instead.
 * Play puts together the sound device, the session, the window and the view, then boots the
 * session and hands control to the desktop's loop, which draws through the view. How the session
 * closes decides the exit status.
 */
#include <iostream>

#include "apps/session/Folders.h"
#include "apps/session/GameView.h"
#include "apps/session/Session.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/host/Desktop.h"

namespace tolvane {
namespace {

using namespace engine;

constexpr std::string_view kIcon = "icons/grenade.svg";
constexpr PixelSize kIconSize{128, 128};

int CheckContent(const SessionOptions& options) {
    // Not named again, but it must stand before the check and last through it, as it is given the
    // folder of the content.
    const Runtime runtime({.content = FindContent(options.content)});
    const List<std::string> mistakes = Content::Check();
    for (const std::string& mistake : mistakes) {
        Log::Report(mistake);
    }
    return mistakes.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void ListenThroughShownCamera() {
    // With no camera shown the listener is left as it was.
    if (const Ref<Camera> camera = Camera::Shown()) {
        Audio::ListenThrough(camera->transform->Position(), camera->transform->Rotation());
    }
}

int Play(SessionOptions options) {
    if (options.profile.empty()) {
        options.profile = DefaultProfile();
    }
    Log::SetEnabled(options.log);
    // Declared before the session so that it is destroyed after it: the speakers are made from
    // this device. A null device is allowed, and the game then plays in silence.
    const std::unique_ptr<SoundDevice> soundDevice = SoundDevice::OpenDefault();
    Session session(options);
    DesktopWindow window("Tolvane", options.size);
    window.SetIcon(Bitmap::FromSvg(Content::Text(kIcon), kIconSize));
    Desktop desktop(window, session.GetPlatform());
    GameView view;
    if (soundDevice) {
        const Speakers& speakers = Runtime::Provide<Speakers>(*soundDevice);
        Runtime::On(Phase::Layout).Subscribe(&speakers, &ListenThroughShownCamera);
    } else {
        Log::Error("There is no sound device; playing in silence");
    }

    Session::Boot();
    desktop.Run([&](PixelSize size) { view.Draw(size); });
    return session.Close() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Main(int count, const char* const* words) {
    SessionOptions options;
    bool checkContent = false;
    bool showVersion = false;
    CommandLine arguments("tolvane",
                          "Tolvane: one soldier, a bag of grenades and a long way to the helicopter.");
    options.Declare(arguments);
    arguments.Flag("--check-content", checkContent, "Load all content, report every mistake, and exit");
    arguments.Flag("--version", showVersion, "Print the version and exit");
    if (const auto status = arguments.Parse(count, words)) {
        return *status;
    }
    // Wins over the content check when both flags are given.
    if (showVersion) {
        std::cout << "Tolvane " << Platform::Version() << '\n';
        return EXIT_SUCCESS;
    }
    return checkContent ? CheckContent(options) : Play(options);
}

}  // namespace
}  // namespace tolvane

int main(int count, char** words) {
    return tolvane::CommandLine::Run(tolvane::Main, count, words);
}
