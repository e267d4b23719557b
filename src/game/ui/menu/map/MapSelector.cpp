/*
 * Turns touches on the campaign map into travel and selection. Update follows the first touch and
 * sorts it into a drag, which moves the traveller through GeneratePath, or a tap, which casts a
 * ray for a marker and opens its card in MapUI. Opening the window rebuilds the route from the
 * player's level, and closing it stops the route's tween.
 */
#include "game/ui/menu/map/MapSelector.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Screen.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/map/GeneratePath.h"
#include "game/ui/menu/map/MapUI.h"
#include "game/ui/menu/map/Map_Point.h"

namespace tolvane {
namespace {

const RegisterComponents<MapSelector> registered;

constexpr float kPanelAwayX = -200.0f;
constexpr Seconds kPanelDelay = 0.3s;
constexpr Seconds kPanelTime = 0.4s;

constexpr int kFurthestStop = 7;
constexpr float kStopShort = 0.5f;  ///< Path time.
constexpr float kEarliestTime = -1.0f;
constexpr float kDragThreshold = 0.1f;  ///< Pixels in one frame.
constexpr float kDragRate = -70.0f;     ///< Path time a second, for a finger that moves up an inch a frame.
constexpr float kTapReach = 1000.0f;

}  // namespace

void MapSelector::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("generatePath", generatePath);
    fields.Required("rankTr", rankTr);
    fields.Required("mapUI", mapUI);
    fields.Required("cam", cam);
    fields.Optional("maxSpeed", maxSpeed);
}

void MapSelector::OnStart() {
    active = true;
    ShowProgress();
}

void MapSelector::Activate(Done res, bool value) {
    active = value;
    mapUI->Unload();
    // A slide still waiting out its delay would otherwise bring the panel back after the window
    // has closed.
    rankSlide.Kill();
    if (value) {
        rankSlide = Animate(rankTr).AnchoredX(0.0f, kPanelTime).Delay(kPanelDelay);
        ShowProgress();
    } else {
        rankTr->SetAnchoredX(kPanelAwayX);
        generatePath->ClearBase();
    }
    entity->SetActive(value);
    Window::Activate(std::move(res), value);
}

Ref<Widget> MapSelector::GetPlayBtn() const {
    return mapUI->GetPlayRT();
}

void MapSelector::ShowProgress() {
    generatePath->Activate();
    // Level 3 gives path time 2.5, level 0 gives -0.5, and level 9 is held to 7 and gives 6.5.
    const int reached = std::clamp(GameData::init->playerData.currentLevel, 0, kFurthestStop);
    pathProgress = static_cast<float>(reached) - kStopShort;
    // This replaces the place that Activate itself has just given the traveller.
    generatePath->Move(pathProgress);
}

void MapSelector::Update() {
    if (GameData::init->blockMap || !active || Input::Touches().empty()) {
        return;
    }
    const Touch& touch = Input::Touches().front();
    if (Interface::IsOver(touch)) {
        return;
    }
    if (touch.phase == TouchPhase::Began) {
        move = false;
    } else if (touch.phase == TouchPhase::Moved) {
        Drag(touch.delta.y);
    } else if (touch.phase == TouchPhase::Ended && !move) {
        Tap(touch.position);
    }
}

void MapSelector::Drag(float pixelsUp) {
    // Smaller movements still travel below, but they leave the touch able to count as a tap and
    // keep the card open.
    if (std::abs(pixelsUp) > kDragThreshold) {
        move = true;
        Deselect();
    }
    // At 200 dots an inch and a maxSpeed of 50, a move of 100 pixels counts as 0.25 inches; over a
    // frame of 0.02 s that changes the path time by -0.35.
    const float inches = std::clamp(pixelsUp, -maxSpeed, maxSpeed) / Screen::Dpi();
    const auto end = static_cast<float>(generatePath->points.Count());
    pathProgress = std::clamp(pathProgress + Clock::Delta() * inches * kDragRate, kEarliestTime, end);
    generatePath->Move(pathProgress);
}

void MapSelector::Tap(Vec2 position) {
    const auto hit = Physics::Raycast(cam->ScreenRay(position), kTapReach);
    if (!hit) {
        return;
    }
    // Whatever the ray hits closes the open card, even land without a marker, while a miss above
    // leaves it open.
    Deselect();
    selectedPoint = hit->collider->entity->Get<Map_Point>();
    if (selectedPoint) {
        mapUI->Load(*selectedPoint->mapData, cam->WorldToScreen(selectedPoint->transform->Position()).XY());
        selectedPoint->SelectPoint();
        PlaySound();
    }
}

void MapSelector::Deselect() {
    if (selectedPoint) {
        mapUI->Unload();
        // The reference is emptied as it is used, so a further Deselect in the same drag does
        // nothing and plays no sound.
        std::exchange(selectedPoint, nullptr)->DeselectPoint();
        PlaySound();
    }
}

}  // namespace tolvane
