/*
 * Reads the live interface and scene to tell where a tap would land and what is open. A walk over
 * the canvases finds the widgets whose entities hold an enabled handler, and each counts once a
 * spot is found where the topmost widget passes as its own. Things in the world are projected
 * through the shown camera and dropped where a widget lies over them. Nothing is kept between
 * calls, so a result goes stale once the screen changes.
 */
#include "apps/driver/monkey/Sights.h"

#include "engine/models/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Interface.h"
#include "engine/widgets/Widgets.h"
#include "game/ui/battle/results/LevelFailedGUI.h"
#include "game/ui/battle/results/LevelFinisheGUI.h"
#include "game/ui/battle/skills/SkillSelection.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/ui/battle/widgets/NewItemGUI.h"
#include "game/ui/menu/Window.h"
#include "game/ui/menu/inventory/ItemInformationUI.h"
#include "game/ui/menu/map/MapUI.h"
#include "game/ui/menu/map/Map_Point.h"
#include "game/ui/menu/map/TutorialStart.h"
#include "game/ui/menu/settings/TextWindow.h"
#include "game/versus/base/BuildingData.h"
#include "game/versus/match/PvpLoaderUI.h"

namespace tolvane {
namespace {

/// Shares of a widget's sides. A backdrop's middle is covered by its window, but a corner is not.
constexpr std::array<Vec2, 3> kSpotsToTry{{{0.5f, 0.5f}, {0.04f, 0.2f}, {0.96f, 0.8f}}};

// A disabled component counts as absent, and a subclass of a listed kind matches as well as the
// kind itself.
template <class... Kinds>
bool IsAnyOf(const Component& component) {
    return component.IsEnabled() && (dynamic_cast<const Kinds*>(&component) || ...);
}

template <class... Kinds>
bool HasAnyOf(const Entity& entity) {
    return std::ranges::any_of(entity.Components(), [](auto& each) { return IsAnyOf<Kinds...>(*each); });
}

bool IsOnScreen(Vec2 position) {
    return position.x > 0 && position.y > 0 && position.x < Screen::Width() && position.y < Screen::Height();
}

// Tries the centre first, then two spots near opposite edges. A box of 200 by 100 centred on (300,
// 400) gives (300, 400), (208, 370) and (392, 430).
std::optional<Vec2> FreeSpotOf(const Widget& widget) {
    const Rect box = widget.OnScreen(widget.Area());
    for (const Vec2 share : kSpotsToTry) {
        const Vec2 spot =
            box.Center() + Vec2{(share.x - 0.5f) * box.Size().x, (share.y - 0.5f) * box.Size().y};
        const Ref<Widget> top = IsOnScreen(spot) ? Interface::WidgetAt(spot) : nullptr;
        // A label or picture inside the widget may lie on top, as long as it has no tap handler of
        // its own; a button inside would take the tap instead.
        if (top.Get() == &widget ||
            (top && top->transform->IsUnder(widget.transform) && !HasAnyOf<TapHandler>(*top->entity))) {
            return spot;
        }
    }
    return std::nullopt;
}

template <class Visit>
void ForEachWidget(const Widget& widget, Visit& visit) {
    visit(widget);
    widget.ForEachChild([&](const Widget& child) { ForEachWidget(child, visit); });
}

template <class Visit>
void ForEachWidget(Visit visit) {
    Interface::Current().ForEachCanvas([&](const Canvas& canvas) { ForEachWidget(canvas, visit); });
}

template <class Thing>
void AddThings(List<Sight>& sights) {
    const Ref<Camera> camera = Camera::Shown();
    // With no camera shown there is nothing to project through, so no things are added.
    for (const Ref<Thing>& thing : camera ? World::FindAll<Thing>() : List<Ref<Thing>>{}) {
        const Vec3 place = camera->WorldToScreen(thing->transform->Position());
        if (place.z > 0.0f && IsOnScreen(place.XY()) && !Interface::WidgetAt(place.XY())) {
            sights.push_back({thing->entity, place.XY()});
        }
    }
}

}  // namespace

List<Sight> ControlsInReach() {
    List<Sight> controls;
    ForEachWidget([&](const Widget& widget) {
        const bool answers = HasAnyOf<TapHandler, DragHandler>(*widget.entity);
        if (const std::optional<Vec2> spot = answers ? FreeSpotOf(widget) : std::nullopt) {
            controls.push_back({widget.entity, *spot});
        }
    });
    return controls;
}

List<Sight> SightsInReach() {
    List<Sight> sights = ControlsInReach();
    AddThings<Map_Point>(sights);
    AddThings<BuildingData>(sights);
    return sights;
}

List<std::string> OpenWindows() {
    List<std::string> names;
    ForEachWidget([&](const Widget& widget) {
        // Being enabled is not enough: a window whose centre lies beyond the screen's edge is left
        // out.
        if (HasAnyOf<Window, MapUI, ItemInformationUI, TextWindow, TutorialStart, Tutorial, SkillSelection,
                     NewItemGUI, LevelFailedGUI, LevelFinisheGUI, PvpLoaderUI>(*widget.entity) &&
            IsOnScreen(widget.OnScreen(widget.Area()).Center())) {
            names.push_back(widget.entity->name);
        }
    });
    return names;
}

}  // namespace tolvane
