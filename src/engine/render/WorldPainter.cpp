#include "engine/render/WorldPainter.h"

#include "engine/flow/Clock.h"

namespace tolvane::engine {

namespace {

constexpr std::array<Quality, 3> kQualities{{{1024, false, false, Quality::Edges::jagged, 0.667f},
                                             {1024, true, true, Quality::Edges::smoothed},
                                             {1536, true, true, Quality::Edges::smoothed}}};

constexpr double kWaterPeriod = 3600.0;  ///< Seconds. The water's time wraps before a float grows coarse.
constexpr std::array<VertexAttribute, 1> kScreenLayout{{{.count = 2}}};

}  // namespace

const Quality& Quality::OfLevel(int level) {
    return kQualities[std::clamp(level, 0, static_cast<int>(kQualities.size()) - 1)];
}

WorldPainter::WorldPainter(const Quality& quality)
    : quality(quality),
      wholeScreen(kScreenLayout, sizeof(Vec2)),
      shadows(quality.shadowPixels, quality.movingShadows),
      scenery(quality.details) {
    if (!quality.movingShadows) {
        listMaker.emplace();
    }
    if (quality.edges == Quality::Edges::smoothed) {
        smoothing.emplace(MakeSmoothingShader());
    }
    wholeScreen.Upload(std::array<Vec2, 3>{{{-1, -1}, {-1, 3}, {3, -1}}}, std::array{0U, 1U, 2U});
}

void WorldPainter::Draw(const Camera& camera, const RenderTarget* target, PixelSize size) {
    View view = camera.GetView();
    view.pixels = {static_cast<float>(size.width), static_cast<float>(size.height)};
    const Light light = Lighting::Current();

    const auto makeList = [&] {
        list.Begin(view, light.Sunlight(), !quality.movingShadows);
        Drawable::DrawAll(camera.Layers(), list);
        list.End();
    };
    if (!listMaker) {
        makeList();
        painter.Upload(list);
    }
    // A prop that the list found moving for the first time leaves the scenery at once, or else only in the
    // next picture, when the list is made on another thread.
    const bool sceneryChanged = scenery.Refresh(camera.Layers());
    scenery.LookFrom(view);
    const Vec2 drawnPixels = view.pixels * quality.scale;
    Resize({CeilToInt(drawnPixels.x), CeilToInt(drawnPixels.y)});
    Gpu::BeginOpaque();
    shadows.Update(view, light.Sunlight(), scenery, sceneryChanged, painter.Solid());
    const auto drawScenery = [&] {
        frame.value().Use();
        Gpu::Clear(light.fog);
        shaders.SetFrame(view, light, shadows.SunView(),
                         static_cast<float>(std::fmod(Clock::Now(), kWaterPeriod)));
        // A driver that draws in software fills one part's pixels while this thread works on the next's
        // vertices.
        scenery.Draw(Frustum(view), shaders);
        Gpu::Flush();
    };
    if (listMaker) {
        // Nothing in the list falls on the scenery, so another thread makes it while the driver takes the
        // scenery's triangles, which a driver that draws in software does on this one.
        scenery.MergeSeen(Frustum(view));
        listMaker->Alongside(makeList, drawScenery);
        painter.Upload(list);
    } else {
        drawScenery();
    }
    painter.DrawOpaque(shaders);
    Gpu::Flush();
    painter.DrawBlended(shaders);
    Present(frame.value(), target, size);
    Gpu::Flush();
}

void WorldPainter::Resize(PixelSize size) {
    if (frame && frame->Size() == size) {
        return;
    }
    frame.emplace(size, RenderTarget::Kind::scene);
}

void WorldPainter::Present(const RenderTarget& drawn, const RenderTarget* target, PixelSize size) const {
    if (quality.edges == Quality::Edges::smoothed) {
        RenderTarget::UseOrWindow(target, drawn.Size());
        Gpu::SetBlending(false);
        drawn.Texture().Bind(kPictureUnit);
        smoothing->Use();
        wholeScreen.Draw();
    } else {
        drawn.CopyTo(target, size);
    }
}

}  // namespace tolvane::engine
