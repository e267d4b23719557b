#pragma once

#include "engine/effects/Gradient.h"
#include "engine/effects/Ribbon.h"
#include "engine/models/Drawable.h"
#include "engine/scene/Roster.h"

namespace tolvane::engine {

/// A streak along the way that its entity has just come. It dies away behind an entity that stands still.
class TrailRenderer final : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;

    /// Forgets the way so far; for after a jump to another place. Hiding it does the same.
    void Clear() { marks.clear(); }

private:
    using Trails = Roster<TrailRenderer, Phase::Effects>;
    friend Trails;

    struct Mark {
        Vec3 position;
        double time = 0.0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Advance();
    /// As a share of its lifetime.
    float Age(const Mark& mark) const { return static_cast<float>(Clock::Now() - mark.time) / lifetime; }

    float lifetime = 0.3f;    ///< Seconds.
    Vec2 widths{0.2f, 0.0f};  ///< At the head and at the tail.
    Gradient gradient;        ///< From the head to the tail.
    Blend blend = Blend::alpha;
    std::vector<Mark> marks;  ///< The oldest first.
    Ribbon ribbon;
};

}  // namespace tolvane::engine
