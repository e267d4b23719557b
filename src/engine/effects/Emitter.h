#pragma once

#include "engine/effects/Gradient.h"
#include "engine/models/Batch.h"
#include "engine/models/ModelAsset.h"
#include "engine/models/Texture.h"

namespace tolvane::engine {

/// A particle as it looks at one moment, in the space it was emitted in.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 axis = kUp;     ///< That a model tumbles about.
    float angle = 0.0f;  ///< Degrees.
    float size = 1.0f;
    Color color;
};

/// One kind of particle: when it is emitted, how it moves and what it looks like. A particle's whole life
/// follows from its seed, so nothing is stepped, and nothing is worked out unless it is drawn. Each pair of
/// numbers is a range to draw from. Times are seconds and angles degrees.
struct Emitter {
    /// How a textured particle is turned.
    enum class Facing { Camera, Ground, Motion };

    void Describe(Fields& fields);

    /// How many it has emitted this long after it was played, the burst aside.
    int Streamed(float seconds, bool looping) const;
    /// Particle `index` of those emitted together; none once its life is over.
    std::optional<Particle> At(float age, std::uint64_t seed, int index) const;

    Asset<ModelAsset> model;           ///< Without one, the particle is a picture.
    const Texture* texture = nullptr;  ///< Without one, the picture is a soft spot.
    Facing facing = Facing::Camera;
    Blend blend = Blend::alpha;  ///< Of a picture. A model is solid for as long as its colour is.
    float glow = 0.0f;           ///< Of a model.
    bool shadow = false;
    float stretch = 1.0f;  ///< Length to width, when it faces its motion.

    float delay = 0.0f;
    int burst = 0;
    float rate = 0.0f;      ///< Particles a second, after the burst.
    float duration = 1.0f;  ///< Of that stream, unless the system loops.

    Vec2 life{1.0f, 1.0f};
    Vec3 offset;
    Vec3 direction = kUp;
    Vec2 spread;  ///< Away from `direction`: 90 makes a ring about it.
    Vec2 radius;  ///< How far out it starts, along its own way.
    Vec2 speed;
    float drag = 0.0f;  ///< How fast that speed dies away.
    Vec3 drift;         ///< A steady velocity on top, such as smoke's rising.
    float gravity = 0.0f;
    bool bounces = false;  ///< On the level where it was emitted, instead of feeling drag.
    float orbit = 0.0f;    ///< Degrees a second about the vertical through the emitter.
    Vec2 angle{0.0f, 360.0f};
    Vec2 spin;
    Vec2 size{1.0f, 1.0f};
    std::vector<float> sizes{1.0f};  ///< Factors spread evenly over its life.
    Gradient colors;                 ///< Over its life.
    Gradient tints;                  ///< Each particle's colours are multiplied by one from along here.
};

}  // namespace tolvane::engine
