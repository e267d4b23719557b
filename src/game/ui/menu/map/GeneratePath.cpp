/*
 * Builds the campaign route from its markers and places the traveller on it. Activate colours the
 * line by progress, loads each marker, makes a smooth path through their positions and drapes the
 * line over the land. The same path drives a paused tween, which Move uses to look up a position,
 * so Activate has to come before Move.
 */
#include "game/ui/menu/map/GeneratePath.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/map/Map_Point.h"

namespace tolvane {
namespace {

const RegisterComponents<GeneratePath> registered;

constexpr float kBlendPerMarker = 1.0f / 20;  ///< Of the line's length, to each side of the player's place.
constexpr float kBuriedY = -2.0f;
constexpr float kLift = 0.1f;
constexpr float kProbeHeight = 10.0f;
constexpr float kProbeLength = 25.0f;

}  // namespace

void GeneratePath::Describe(Fields& fields) {
    fields.Required("points", points);
    fields.Check(points.Count() > 1, "a route needs two points");
    fields.Required("plTransform", plTransform);
    fields.Required("lR", lR);
    fields.Required("activeColor", activeColor);
    fields.Required("endColor", endColor);
    fields.Required("finishedColor", finishedColor);
}

void GeneratePath::Activate() {
    const int currentLevel = GameData::init->playerData.currentLevel;
    plTransform->SetPosition(points.front()->transform->Position());
    ColorLine(currentLevel);

    List<Vec3> positions;
    for (const Ref<Map_Point>& point : points) {
        positions.push_back(point->transform->Position());
        point->Load();
    }
    const Path path(std::move(positions), PathType::CatmullRom);
    tw.Kill();
    // One second of the tween is one unit of path time, and the linear ease keeps the two in step.
    // Paused, it moves only when GoTo is called.
    tw = Animate(plTransform).Follow(path, Seconds(points.Count())).Ease(Ease::Linear).Pause();
    DrawPath(path.DrawPoints());
    Move(static_cast<float>(currentLevel) - 1.0f);
}

void GeneratePath::Move(float t) {
    tw.GoTo(Seconds(t));
}

Task GeneratePath::Move(float t, int delayMS) {
    co_await Wait(std::chrono::milliseconds(delayMS));
    Move(t);
}

void GeneratePath::ColorLine(int currentLevel) {
    const auto count = static_cast<float>(points.Count());
    const float reached = static_cast<float>(currentLevel) / count;
    const float blend = count * kBlendPerMarker;
    // With 10 markers at level 4, reached is 0.4 and blend is 0.5, so the keys fall at 0, 0.4 and
    // 0.9.
    lR->gradient.keys = {{Clamp01(reached - blend), finishedColor},
                         {Clamp01(reached), activeColor},
                         {Clamp01(reached + blend), endColor}};
}

void GeneratePath::DrawPath(List<Vec3> line) {
    line.front().y = kBuriedY;
    line.back().y = kBuriedY;
    Ref<Collider> marker;  // The one that the line is inside.
    // The ends are left out because the steps below read the neighbours on both sides.
    for (int i = 1; i + 1 < line.Count(); ++i) {
        Vec3& point = line[i];
        // The ray starts 10 above the point and reaches 15 below it.
        const auto hit = Physics::Raycast({point + kUp * kProbeHeight, -kUp}, kProbeLength);
        if (!hit) {
            continue;
        }
        if (!hit->collider->entity->Get<Map_Point>()) {
            if (marker) {
                // On leaving a marker, the line starts again at its surface, on the side of the
                // next point; the height then comes from the land.
                point = std::exchange(marker, nullptr)->ClosestPoint(line[i + 1]);
            }
            point.y = hit->point.y + kLift;
        } else if (marker) {
            point.y = kBuriedY;
        } else {
            marker = hit->collider;
            // On entering, the point is pulled to the surface nearest the previous point, so the
            // visible line stops at the marker's edge.
            point = marker->ClosestPoint(line[i - 1]);
        }
    }
    lR->SetPoints(line);
}

}  // namespace tolvane
