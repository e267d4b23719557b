#pragma once

#include "engine/effects/Gradient.h"
#include "engine/effects/Ribbon.h"
#include "engine/models/Drawable.h"
#include "engine/models/Texture.h"

namespace tolvane::engine {

/// A line through points in the world, or a ring about its entity: a trajectory, a guide, a laser, a marker.
class LineRenderer final : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;

    const List<Vec3>& Points() const { return points; }
    void SetPoints(std::span<const Vec3> value) { points.assign(value.begin(), value.end()); }
    void SetPoints(std::initializer_list<Vec3> value) { points.assign(value); }
    void ClearPoints() { points.clear(); }

    void SetWidth(float width) { widths = {width, width}; }
    void SetColor(Color color) { gradient.keys.assign(1, {0.0f, color}); }

    Vec2 widths{0.2f, 0.2f};  ///< At the start and at the end.
    Gradient gradient;        ///< By the share of the line's length.
    /// Above 0, it is a level ring of this radius about its entity, whatever its points.
    float radius = 0.0f;

private:
    void TraceRing();
    void TracePoints();
    void Dress();

    List<Vec3> points;
    Ribbon::Facing facing = Ribbon::Facing::Camera;
    const Texture* texture = nullptr;
    float tile = 1.0f;    ///< How long one repeat of the texture is.
    float scroll = 0.0f;  ///< Repeats a real second that it travels toward the end.
    Blend blend = Blend::alpha;
    bool onTop = false;
    Ribbon ribbon;
};

}  // namespace tolvane::engine
