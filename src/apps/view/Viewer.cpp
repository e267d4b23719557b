/*
 * Renders sheets of models or templates, and single scenes, into bitmaps. Both sheet methods give
 * Sheet a list of names and a way to spawn one; it then spawns, runs, measures, frames, captures
 * and hides one subject after another. Scene loads and runs a scene, captures it, and passes on to
 * Time for optional timing. They all step the same runtime by a fixed amount, so running one
 * subject also moves on whatever else is active.
 */
#include "apps/view/Viewer.h"

#include <iostream>

#include "engine/models/Ground.h"
#include "engine/models/Model.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Essentials.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "game/core/data/GameData.h"

namespace tolvane {

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr float kSheetFieldOfView = 20.0f;
// Keeps the camera from closing in on tiny models: at this radius it stands about 1.7 away.
constexpr float kLeastRadius = 0.3f;
constexpr float kEffectRadius = 4.0f;  ///< What is shown of a template that has no model.
constexpr float kBattlePitch = 55.0f;

constexpr const char* kStage = R"(
name: Stage
components:
  Ground: { from: [-80, -80], to: [80, 80], cell: 8, look: { field: [8CA884, 94B08C] } }
  Lighting: { light: { toSun: [0.6, 0.8, 0.45], fogRange: [500, 900] } }
)";

/// A camera that is shown before any other.
Ref<Camera> AddCamera() {
    return Entity::Create("Viewer")->Add<Camera>([](Camera& camera) {
        camera.priority = std::numeric_limits<int>::max();
        camera.layers = kAllLayers;
    });
}

void Aim(const Camera& camera, Vec3 target, Vec3 angles, float distance) {
    const Quat rotation = Quat::Euler(angles);
    // Backs off from the target against the view direction, which puts the target in the middle of
    // the picture.
    camera.transform->SetPose(target - rotation * kForward * distance, rotation);
}

// An entity without models gives an empty mesh, which Sheet takes as its cue to use the effect
// radius.
Mesh BakeAll(const Entity& entity) {
    Mesh mesh;
    entity.ForEach<Model>([&](const Model& model) { mesh.Append(model.Bake()); });
    return mesh;
}

}  // namespace

Viewer::Viewer(Runtime& runtime, Options chosen) : runtime(runtime), options(std::move(chosen)) {
    renderer.SetQuality(options.quality);
    renderer.SetOverlay(&interface);
}

Bitmap Viewer::ModelSheet(const std::vector<std::string>& prefixes) {
    return Sheet(Asset<ModelAsset>::Names(), prefixes, [](const std::string& name) {
        const Ref<Entity> entity = Entity::Create(name);
        entity->Add<Model>()->SetModel(Asset<ModelAsset>::Named(name));
        return entity;
    });
}

Bitmap Viewer::TemplateSheet(const std::vector<std::string>& prefixes) {
    return Sheet(Content::Names("templates"), prefixes,
                 [](const std::string& name) { return Template<>::Named(name).Spawn(); });
}

Bitmap Viewer::Scene(const std::string& name) {
    const PixelSize size{options.width, options.height};
    Screen::SetSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    Load(name);
    Run();
    if (!options.at.empty()) {
        const Ref<Camera> camera = AddCamera();
        camera->layers.reset();
        // A distance of 500 asks for a far clip of at least 1500, so that what lies behind the
        // target is not cut off; a larger one is kept.
        camera->farClip = std::max(camera->farClip, options.distance * 3);
        Aim(*camera, {options.at[0], 0.0f, options.at[1]}, {kBattlePitch, 0.0f, 0.0f}, options.distance);
    }
    // This picture is discarded; the one returned, and the figures printed with it, come from the
    // second capture.
    renderer.Capture(size);
    Bitmap picture = renderer.Capture(size);
    std::cout << renderer.Stats().drawCalls << " draw calls, " << renderer.Stats().triangles
              << " triangles\n";
    Time(size);
    return picture;
}

void Viewer::Load(const std::string& name) {
    if (Scenes::Names().IndexOf(name) > GameData::kBootScene) {
        GameData::StartWithoutBoot();
    }
    Scenes::LoadNow(name);
}

Bitmap Viewer::Sheet(List<std::string> names, const std::vector<std::string>& prefixes,
                     const Spawner& spawn) {
    // A name stays if at least one prefix fits, so overlapping prefixes do not show it twice.
    std::erase_if(names, [&](const std::string& name) {
        return std::ranges::none_of(prefixes,
                                    [&](const std::string& prefix) { return name.starts_with(prefix); });
    });
    if (names.empty()) {
        throw std::runtime_error("nothing has a name that begins like that");
    }
    // The stage is registered under a content path so that it can be spawned by name, like any
    // other template.
    Content::AddFile("templates/viewer_stage.yaml", kStage);
    Template<>::Named("viewer_stage").Spawn();
    const Ref<Camera> camera = AddCamera();
    camera->fieldOfView = kSheetFieldOfView;
    // Seven names in 5 columns need (7 + 5 - 1) / 5 = 2 rows, so tiles of 300 make a sheet of 1500
    // x 600. With fewer names than columns the sheet is narrower instead.
    const int columns = std::min(options.columns, names.Count());
    Bitmap sheet({columns * options.tile, (names.Count() + columns - 1) / columns * options.tile}, kBlack);
    for (int i = 0; i < names.Count(); ++i) {
        const Ref<Entity> subject = spawn(names[i]);
        // Running comes before baking, so that the bounds are those of the pose in the picture.
        Run();
        const Mesh mesh = subject ? BakeAll(*subject) : Mesh();
        // Half the diagonal of the bounds is the radius of a sphere around them, which fits
        // whatever the angle: a box of 2 x 2 x 1 has a diagonal of 3 and a radius of 1.5.
        const float radius =
            mesh.IsEmpty() ? kEffectRadius : std::max(mesh.bounds.Size().Length() / 2, kLeastRadius);
        // Half the field of view is 10 degrees, so a radius of 1.5 puts the camera 1.5 / tan(10)
        // away, about 8.5.
        Aim(*camera, mesh.bounds.Center(), {options.pitch, options.yaw, 0.0f},
            radius / std::tan(Radians(kSheetFieldOfView / 2)));
        sheet.Paste(renderer.Capture({options.tile, options.tile}), i % columns * options.tile,
                    i / columns * options.tile);
        std::cout << i / columns + 1 << "," << i % columns + 1 << " " << names[i] << ": "
                  << mesh.TriangleCount() << " triangles, " << Fixed(mesh.bounds.Size().x, 1) << " x "
                  << Fixed(mesh.bounds.Size().y, 1) << " x " << Fixed(mesh.bounds.Size().z, 1) << "\n";
        if (subject) {
            // Otherwise it would still stand in the pictures of the subjects after it.
            subject->SetActive(false);
        }
    }
    return sheet;
}

void Viewer::Run() {
    // Half a second makes 25 steps, and the default of 0 makes none.
    for (int frame = 0; frame < RoundToInt(options.seconds / kFrameSeconds); ++frame) {
        runtime.Step(kFrameSeconds);
    }
}

void Viewer::Time(PixelSize size) {
    using Milliseconds = std::chrono::duration<float, std::milli>;
    const RenderTarget target(size, RenderTarget::Kind::color);
    std::vector<float> times;
    for (int frame = 0; frame < options.frames; ++frame) {
        runtime.Step(kFrameSeconds);
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(target);
        // Waits for the graphics processor; without this the clock would measure little more than
        // the handing over of commands.
        Gpu::Finish();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    if (!times.empty()) {
        std::ranges::sort(times);
        // With an even count this is the upper of the two middle times: of 4 frames, the third
        // fastest.
        std::cout << "drawn in " << Fixed(times[times.size() / 2], 1) << " ms (median), "
                  << Fixed(times.front(), 1) << " ms at best\n";
    }
}

}  // namespace tolvane
