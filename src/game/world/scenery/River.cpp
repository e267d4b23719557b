/*
 * Scrolls the water's texture without end, and at a graphics setting of 0 or below first removes
 * the detail models.
 */
#include "game/world/scenery/River.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<River> registered;

constexpr Vec2 kOneRepeat{-1.0f, 0.0f};

}  // namespace

void River::Describe(Fields& fields) {
    fields.Required("mesh", mesh);
    fields.Required("speed", speed);
    fields.Check(speed > 0.0f, "speed is more than 0");
    fields.Required("mainRiver", mainRiver);
    fields.Optional("mainRiverF", mainRiverF);
}

void River::OnStart() {
    if (GameData::init->settingsData.graphic <= 0) {
        mainRiver->Remove();
        // mainRiverF may be left out or name the same Model as mainRiver, which must not be
        // removed twice.
        if (mainRiverF && mainRiverF != mainRiver) {
            mainRiverF->Remove();
        }
    }
    Animate(mesh).Offset(kOneRepeat, 1s).AtSpeed(speed).Ease(Ease::Linear).Loops(kForever, Loop::Incremental);
}

}  // namespace tolvane
