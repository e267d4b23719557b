#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gpu/OffscreenContext.h"
#include "engine/widgets/paint/InterfacePainter.h"

namespace tolvane {

/// Takes pictures of content for those who make it.
class Viewer {
public:
    struct Options {
        int quality = 2;
        float seconds = 0.0f;  ///< How long things run before the picture is taken.
        int width = 720;       ///< Of a scene's picture.
        int height = 1280;
        int tile = 300;  ///< The side of each picture of a sheet.
        int columns = 5;
        float pitch = 35.0f;
        float yaw = 205.0f;
        std::vector<float> at;  ///< The x and z that a scene's camera looks at, if it is to be moved.
        float distance = 50.0f;
        int frames = 0;  ///< How many frames of a scene to time.
    };

    Viewer(engine::Runtime& runtime, Options options);

    /// Makes the scene the current one, as the game would reach it.
    static void Load(const std::string& name);

    /// Of every model, or template, whose name begins with one of the prefixes. It prints what is where.
    engine::Bitmap ModelSheet(const std::vector<std::string>& prefixes);
    engine::Bitmap TemplateSheet(const std::vector<std::string>& prefixes);
    engine::Bitmap Scene(const std::string& name);

private:
    using Spawner = std::function<engine::Ref<engine::Entity>(const std::string&)>;

    engine::Bitmap Sheet(engine::List<std::string> names, const std::vector<std::string>& prefixes,
                         const Spawner& spawn);
    void Run();
    void Time(engine::PixelSize size);

    engine::Runtime& runtime;
    Options options;
    engine::OffscreenContext context;
    engine::Renderer renderer;
    engine::InterfacePainter interface;
};

}  // namespace tolvane
