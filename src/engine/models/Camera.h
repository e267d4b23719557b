#pragma once

#include "engine/models/View.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Looks along its entity's +z. Screen positions are pixels from the bottom left. It projects the same
/// whether or not anything is drawn.
class Camera final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The running camera of the highest priority that draws to the screen; of equals, the one enabled last.
    static Ref<Camera> Shown();
    /// All that are running.
    static std::span<Camera* const> All() { return running; }

    View GetView() const;
    /// z is the depth in front of the camera.
    Vec3 WorldToScreen(Vec3 point) const { return GetView().WorldToScreen(point); }
    Vec3 ScreenToWorld(Vec2 screen, float depth) const { return GetView().ScreenToWorld(screen, depth); }
    Ray ScreenRay(Vec2 screen) const { return GetView().ScreenRay(screen); }
    /// Unless it is given others, all but Preview.
    LayerMask Layers() const;

    float fieldOfView = 40.0f;      ///< Vertical, in degrees.
    float orthographicSize = 0.0f;  ///< Half the height seen, when there is to be no perspective.
    float nearClip = 1.0f;
    float farClip = 250.0f;
    float slant = 0.0f;  ///< See View.
    int priority = 0;
    std::optional<LayerMask> layers;
    /// With this it draws into a picture of so many pixels, on a clear ground and without scenery.
    std::optional<Vec2> textureSize;

private:
    void OnEnable() override { running.push_back(this); }
    void OnDisable() override { std::erase(running, this); }

    static inline std::vector<Camera*> running;
};

}  // namespace tolvane::engine
