#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// The light of a time and a place, from content/lights/. The default is a sunny day. Sun, sky and bounce are
/// linear strengths of red, green and blue.
struct Light {
    static constexpr std::string_view kFolder = "lights";

    void Describe(Fields& fields);
    /// The way the sun shines.
    Vec3 Sunlight() const { return -toSun.Normalized(); }

    Vec3 toSun{-0.55f, 0.8f, -0.22f};
    Vec3 sun{0.8f, 0.7f, 0.44f};
    Vec3 sky{0.42f, 0.45f, 0.66f};
    Vec3 bounce{0.46f, 0.36f, 0.30f};
    Color fog = Color::Hex(0xBFE3F5);  ///< Also what is seen where there is nothing.
    Vec2 fogRange{70.0f, 260.0f};      ///< The distances at which fog begins and is complete.
};

/// Gives the scene its light. The one enabled last holds.
class Lighting final : public Component {
public:
    void Describe(Fields& fields) override;

    static Light Current();

private:
    /// The colours that the light has turned to by the time the camera is at `z`.
    struct Stop {
        void Describe(Fields& fields);

        float z = 0.0f;
        Asset<Light> light;
    };

    void OnEnable() override { running.push_back(this); }
    void OnDisable() override { std::erase(running, this); }

    static inline std::vector<const Lighting*> running;

    Asset<Light> light;
    List<Stop> northward;  ///< In order of z. The sun keeps its place, and so do the shadows.
};

}  // namespace tolvane::engine
