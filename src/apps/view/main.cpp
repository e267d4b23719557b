#include <CLI/CLI.hpp>

#include "apps/view/Viewer.h"
#include "engine/base/Log.h"

namespace {

constexpr int kBadArgument = 2;

struct Request {
    std::string kind;
    std::vector<std::string> names;
    std::string output = "view.png";
    std::string content = TOLVANE_CONTENT;
    tolvane::Viewer::Options options;
};

void Describe(CLI::App& app, Request& request) {
    tolvane::Viewer::Options& options = request.options;
    app.add_option("kind", request.kind)->required()->check(CLI::IsMember({"models", "templates", "scene"}));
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
    app.add_option("--at", options.at, "Scenes: look at this X,Z as in battle")->expected(2)->delimiter(',');
    app.add_option("--distance", options.distance, "Scenes: how far from that point");
    app.add_option("--frames", options.frames, "Scenes: time this many frames");
}

void Serve(const Request& request) {
    tolvane::engine::Runtime runtime({.content = request.content, .lockstep = true});
    tolvane::Viewer viewer(runtime, request.options);
    const tolvane::engine::Bitmap picture = request.kind == "scene"    ? viewer.Scene(request.names.front())
                                            : request.kind == "models" ? viewer.ModelSheet(request.names)
                                                                       : viewer.TemplateSheet(request.names);
    picture.SavePng(request.output);
}

}  // namespace

int main(int argc, char** argv) {
    using tolvane::engine::Log;
    try {
        CLI::App app("Draws models, templates or a scene into a PNG file.", "tolvane-view");
        Request request;
        Describe(app, request);
        try {
            app.parse(argc, argv);
        } catch (const CLI::Success& help) {
            return app.exit(help);
        }
        Serve(request);
        return 0;
    } catch (const CLI::ParseError& error) {
        Log::Report(error.what());
        return kBadArgument;
    } catch (const std::exception& error) {
        Log::Report(error.what());
        return 1;
    }
}
