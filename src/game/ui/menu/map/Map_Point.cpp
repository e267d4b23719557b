/*
 * Draws one battle's ring in a colour and width that follow the player's progress and the
 * selection.
 */
#include "game/ui/menu/map/Map_Point.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<Map_Point> registered;

constexpr float kTapRadius = 3.15f;
constexpr float kSelectedWidth = 0.5f;
constexpr float kRestingWidth = 0.2f;
constexpr Seconds kRingTime = 0.35s;

}  // namespace

void Map_Point::Describe(Fields& fields) {
    fields.Required("sphereCol", sphereCol);
    fields.Required("lR", lR);
    fields.Required("mapData", mapData);
    fields.Required("closedColor", closedColor);
    fields.Required("activeColor", activeColor);
    fields.Required("finishedColor", finishedColor);
    fields.Optional("stageLooks", stageLooks);
}

void Map_Point::Load() {
    sphereCol->SetRadius(kTapRadius);
    // With currentLevel 3, battle 4 is one ahead and Active, battle 5 is Closed, and battles up to
    // 3 are Finished.
    const int ahead = mapData->levelID - GameData::init->playerData.currentLevel;
    currentStage = ahead > 1 ? Stage::Closed : ahead == 1 ? Stage::Active : Stage::Finished;
    ShowStage();
}

void Map_Point::SelectPoint() {
    TweenRing(kSelectedWidth);
}

void Map_Point::DeselectPoint() {
    TweenRing(kRestingWidth);
    ShowStage();
}

void Map_Point::ShowStage() {
    const int stage = static_cast<int>(currentStage);
    // The array follows the order of Stage: Closed, Finished, Active. A new or moved stage must
    // change here and in stageLooks too.
    lR->SetColor(std::array{closedColor, finishedColor, activeColor}.at(stage));
    for (int i = 0; i < stageLooks.Count(); ++i) {
        stageLooks[i]->SetActive(i == stage);
    }
}

void Map_Point::TweenRing(float width) {
    // The old tween goes first, or two would write the width at once. The new one starts from the
    // width reached so far.
    tw.Kill();
    tw = TweenValue(this, lR->widths.x, width, kRingTime, [this](float value) { lR->SetWidth(value); });
    tw.Ease(Ease::OutBounce);
}

}  // namespace tolvane
