/*
 * Turns the screen's safe area from pixels into anchors, on creation and again when the area
 * differs from the one last fitted.
 */
#include "game/ui/menu/SafeArea.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {
const RegisterComponents<SafeArea> registered;
}

void SafeArea::Describe(Fields& fields) {
    fields.Optional("paddingType", paddingType);
}

void SafeArea::OnCreate() {
    rectTransform = entity->Get<Widget>();
    UpdateSafeArea();
}

void SafeArea::Update() {
    if (Screen::SafeArea() != fittedArea) {
        UpdateSafeArea();
    }
}

void SafeArea::UpdateSafeArea() {
    fittedArea = Screen::SafeArea();
    const auto share = [](Vec2 pixels) {
        return Vec2{pixels.x / Screen::Width(), pixels.y / Screen::Height()};
    };
    // On a screen 2000 pixels high, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95.
    Anchors anchors{share(fittedArea.min), share(fittedArea.max)};
    if (paddingType == SafeAreaPaddingType::Top) {
        anchors.min.y = 0.0f;
    } else if (paddingType == SafeAreaPaddingType::Bottom) {
        anchors.max.y = 1.0f;
    }
    rectTransform->StretchTo(anchors);
}

}  // namespace tolvane
