#pragma once

#include "engine/models/Drawable.h"

namespace tolvane::engine {

/// The pieces of something that was blown apart. They fly, tumble, bounce on the ground and shrink away, and
/// touch nothing else.
class Fracture final : public Drawable {
public:
    static constexpr Seconds kLifetime = 2.6s;

    /// Hides `whole` and throws pieces of all the Models it showed. Does nothing if it is hidden already.
    static void Shatter(Ref<Entity> whole);

    void Draw(DrawList& list) override;

private:
    struct Shard {
        Mesh mesh;  ///< About its own middle.
        Vec3 start;
        Vec3 velocity;
        Vec3 axis;
        float spin = 0.0f;   ///< Degrees a second.
        float floor = 0.0f;  ///< The height of its middle when it lies still.
        float life = 0.0f;   ///< Seconds.
    };

    /// Left until it is first drawn, since nothing else needs the pieces.
    void Break();
    void Chop(const Mesh& shape);
    void Throw(const Mesh& piece);

    Mesh intact;
    double startTime = 0.0;
    std::vector<Shard> shards;
};

}  // namespace tolvane::engine
