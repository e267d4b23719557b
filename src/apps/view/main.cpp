/*
 * Reads a request from the command line, then either writes one picture to a PNG file or plays a
 * scene in a window. Describe binds the options to the request's fields, and Serve chooses the
 * path by them. Failures below main are thrown and turned into an exit status there: 2 for a bad
 * argument and 1 for other standard exceptions, while success and help give 0.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/session/GameView.h"
#include "apps/view/Viewer.h"
#include "engine/base/Heap.h"
#include "engine/host/Desktop.h"
#include "engine/input/Input.h"

namespace {

constexpr int kBadArgument = 2;

// The defaults stand for options that are not given, since the parser writes just those it finds.
struct Request {
    std::string kind;
    std::vector<std::string> names;
    std::string output = "view.png";
    std::string content = TOLVANE_CONTENT;
    bool window = false;
    tolvane::Viewer::Options options;
};

// The parser keeps references to these fields, so the request must still be in place when
// app.parse runs.
void Describe(CLI::App& app, Request& request) {
    tolvane::Viewer::Options& options = request.options;
    app.add_option("kind", request.kind)->required()->check(CLI::IsMember({"models", "templates", "scene"}));
    // Being required, the list has a front for a scene to use; further names matter to sheets
    // alone.
    app.add_option("names", request.names, "A scene, or how the names on a sheet begin")->required();
    app.add_option("-o,--output", request.output, "The PNG file to write");
    app.add_option("--content", request.content, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--quality", options.quality)->check(CLI::Range(0, 2));
    app.add_option("--seconds", options.seconds, "How long things run first");
    app.add_option("--tile", options.tile, "Sheets: the side of each picture")->check(CLI::PositiveNumber);
    app.add_option("--columns", options.columns, "Sheets: pictures to a row")->check(CLI::PositiveNumber);
    app.add_option("--pitch", options.pitch, "Sheets: how steeply the camera looks down");
    app.add_option("--yaw", options.yaw, "Sheets: 180 shows the front, 0 the back");
    app.add_option("--width", options.width, "Scenes: in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", options.height, "Scenes: in pixels")->check(CLI::PositiveNumber);
    // Taking exactly two values leaves the list either empty or complete, which Viewer::Scene
    // relies on when it reads the second. "12,-30" looks at x 12 and z -30.
    app.add_option("--at", options.at, "Scenes: look at this X,Z as in battle")->expected(2)->delimiter(',');
    app.add_option("--distance", options.distance, "Scenes: how far from that point");
    app.add_option("--frames", options.frames, "Scenes: time this many frames");
    app.add_flag("--window", request.window,
                 "Scenes: play it in a window, by mouse and keys, until it is closed");
}

/// The scene runs live, at the size asked for, as it would in the game.
void ShowInWindow(const Request& request) {
    using namespace tolvane::engine;
    // This depends on two arguments together, so it is tested after parsing. The error is a kind
    // of ParseError, which main answers with the bad argument status.
    if (request.kind != "scene") {
        throw CLI::ValidationError("--window", "shows a scene, not a sheet");
    }
    Platform platform({.lockstep = false});
    const Runtime runtime({.content = request.content});
    Input::Reset();
    Platform::SetQualityLevel(request.options.quality);
    DesktopWindow window("Tolvane", PixelSize{request.options.width, request.options.height});
    Desktop desktop(window, platform);
    Runtime::On(Phase::Input).Subscribe(&desktop, [&platform] { platform.Update(); });
    // The view needs a runtime and a current graphics context, so it is made after them; as locals
    // are destroyed in reverse, it is also gone before them.
    tolvane::GameView view;
    tolvane::Viewer::Load(request.names.front());
    desktop.Run([&view](PixelSize size) { view.Draw(size); });
}

void Serve(const Request& request) {
    if (request.window) {
        ShowInWindow(request);
        return;
    }
    // Viewer steps this runtime itself, by fixed amounts, whereas the window plays without
    // lockstep.
    tolvane::engine::Runtime runtime({.content = request.content, .lockstep = true});
    tolvane::Viewer viewer(runtime, request.options);
    // Parsing admits three kinds, so what is neither a scene nor models is templates.
    const tolvane::engine::Bitmap picture = request.kind == "scene"    ? viewer.Scene(request.names.front())
                                            : request.kind == "models" ? viewer.ModelSheet(request.names)
                                                                       : viewer.TemplateSheet(request.names);
    picture.SavePng(request.output);
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::engine::Heap::ShareAmongThreads();
    try {
        CLI::App app("Draws models, templates or a scene into a PNG file, or plays a scene in a window.",
                     "tolvane-view");
        Request request;
        Describe(app, request);
        // Help arrives as an exception that is also a ParseError. Without this inner catch the
        // handler below would print it as a fault and return 2.
        try {
            app.parse(argc, argv);
        } catch (const CLI::Success& help) {
            return app.exit(help);
        }
        Serve(request);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "tolvane-view: " << error.what() << "; try --help\n";
        return kBadArgument;
    } catch (const std::exception& error) {
        std::cerr << "tolvane-view: " << error.what() << '\n';
        return 1;
    }
}
