/*
 * Places an icon at the edge of the screen, with an arrow, for an area that is out of view but
 * near enough to the player. Load ties it to the area. Place asks OffScreenPoint for the projected
 * point, hides the icon if there is none, and otherwise clamps the icon to the screen and turns
 * the arrow.
 */
#include "game/ui/battle/widgets/InterestAreaUI.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {

const RegisterComponents<InterestAreaUI> registered;

bool IsOnScreen(Vec3 point) {
    return point.x > 0.0f && point.y > 0.0f && point.x < Screen::Width() && point.y < Screen::Height() &&
           point.z > 0.0f;
}

}  // namespace

void InterestAreaUI::Describe(Fields& fields) {
    fields.Required("iconImg", iconImg);
    fields.Required("rt", rt);
    fields.Required("arrowTr", arrowTr);
}

void InterestAreaUI::Load(Ref<InterestArea> interest) {
    area = interest;
    targetTr = area->tr;
    iconImg->SetPicture(area->icon);
}

void InterestAreaUI::Place(const Camera& camera, Vec3 playerPosition) {
    const std::optional<Vec3> point = OffScreenPoint(camera, playerPosition);
    entity->SetActive(point.has_value());
    if (!point) {
        return;
    }
    const Vec2 nearest = rt->OnScreen(rt->Area()).Size() / 2;
    const Vec2 furthest = Screen::Size() - nearest;
    // On a screen 1000 wide an icon 100 wide stays between 50 and 950. A point at x = 1300 puts it
    // at 950, which leaves 350 for `way.x`.
    const Vec3 place{std::min(std::max(point->x, nearest.x), furthest.x),
                     std::min(std::max(point->y, nearest.y), furthest.y), point->z};
    transform->SetPosition(place);
    const Vec3 way = *point - place;
    // The angle is measured from straight up: a way of (0, 1) gives 0 degrees and (350, 0) gives
    // -90.
    arrowTr->SetLocalEulerAngles({0.0f, 0.0f, Degrees(std::atan2(-way.x, way.y))});
}

std::optional<Vec3> InterestAreaUI::OffScreenPoint(const Camera& camera, Vec3 playerPosition) const {
    if (!area || !area->active || !targetTr) {
        return std::nullopt;
    }
    const Vec3 target = targetTr->Position();
    const Vec3 point = camera.WorldToScreen(target);
    const bool wanted = !IsOnScreen(point) && Distance(playerPosition, target) < area->distance;
    return wanted ? std::optional(point) : std::nullopt;
}

}  // namespace tolvane
