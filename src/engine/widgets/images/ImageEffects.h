#pragma once

#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

struct HalfPlane;

/// Tints the image of its entity: `from` up to `offset` along the way, and `to` beyond.
class ImageGradient final : public WidgetPart {
public:
    void Describe(Fields& fields) override;
    std::array<Brush, 3> Bands(const Brush& brush) const;

    Color from;
    Color to;
    Orientation orientation = Orientation::Vertical;  ///< From the bottom, or from the left.
    float offset = 0.5f;                              ///< From 0 to 1.
    float blend = 1.0f;                               ///< The share of the way over which the two mix.
};

/// A gleam that sweeps over the image of its entity. One that loops plays whenever it is enabled.
class Shine final : public WidgetPart {
public:
    void Describe(Fields& fields) override;

    void Play() { startTime = Clock::RealNow(); }
    void Stop() { startTime.reset(); }
    /// Whether the gleam is on the image right now.
    bool IsPassing() const { return Progress() < 1.0f; }
    std::array<Brush, 2> Bands(const Brush& brush) const;

private:
    void OnEnable() override;
    float Progress() const;

    bool loop = false;
    Seconds duration = 0.6s;
    Seconds pause = 1.4s;  ///< Between two sweeps of a loop.
    std::optional<double> startTime;
};

/// Takes the colour out of its widget and all under it, while it is enabled.
class GreyOut final : public WidgetPart {
public:
    void Prepare(Brush& brush) const override;
};

/// Slices one corner off the box of its entity's image.
class CornerCut final : public WidgetPart {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    void Describe(Fields& fields) override;
    HalfPlane Edge() const;

    Corner corner = Corner::BottomRight;
    Vec2 size{50.0f, 50.0f};  ///< How far the cut reaches along the two sides.
};

}  // namespace tolvane::engine
