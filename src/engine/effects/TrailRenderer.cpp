#include "engine/effects/TrailRenderer.h"

namespace tolvane::engine {
namespace {

/// Keeps slow motion from filling the trail with marks a hair apart.
constexpr float kMarkSpacing = 0.1f;
/// Room made at once for the marks of a short trail, rather than a little more on each of its first frames.
constexpr std::size_t kUsualMarks = 32;

const RegisterComponents<TrailRenderer> registered;

}  // namespace

void TrailRenderer::Describe(Fields& fields) {
    fields.Optional("lifetime", lifetime);
    fields.Check(lifetime > 0.0f, "lifetime is more than 0");
    fields.Optional("width", widths);
    fields.Optional("color", gradient);
    fields.Optional("blend", blend);
}

void TrailRenderer::Draw(DrawList& list) {
    ribbon.points.clear();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const float age = Age(marks[i]);
        Vec3 position = marks[i].position;
        if (age > 1.0f && i + 1 < marks.size()) {
            position = Lerp(position, marks[i + 1].position, InverseLerp(age, Age(marks[i + 1]), 1.0f));
        }
        ribbon.points.push_back({position, Lerp(widths.x, widths.y, age), gradient.At(age)});
    }
    ribbon.Draw(list, Ribbon::Facing::Camera, {.blend = blend});
}

void TrailRenderer::OnEnable() {
    marks.reserve(kUsualMarks);
    Trails::Join(this);
}

void TrailRenderer::OnDisable() {
    Trails::Leave(this);
    Clear();
}

void TrailRenderer::Advance() {
    if (marks.empty() || Distance(marks.back().position, transform->Position()) >= kMarkSpacing) {
        marks.push_back({transform->Position(), Clock::Now()});
    }
    // One mark that has run out is kept, so that the tail slides along its stretch instead of jumping.
    while (marks.size() > 1 && Age(marks[1]) >= 1.0f) {
        marks.erase(marks.begin());
    }
}

}  // namespace tolvane::engine
