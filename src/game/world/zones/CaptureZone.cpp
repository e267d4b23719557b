/*
 * Times how long a player stays in a trigger and reports it to derived classes. Entering sets
 * `player` and `_entered`, staying advances `_stayTimer`, and leaving clears the flag and the
 * timer. While `collected` is set, none of the callbacks is made.
 */
#include "game/world/zones/CaptureZone.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/InterestChecker.h"

namespace tolvane {

void CaptureZone::Describe(Fields& fields) {
    fields.Required("timeToCollect", timeToCollect);
    fields.Check(timeToCollect > 0.0f, "timeToCollect has to be above 0");
    fields.Required("lR", lR);
    fields.Required("interestArea", interestArea);
}

void CaptureZone::OnStart() {
    GameLogic::init->interestChecker->activeInterests.emplace_back(&interestArea);
}

void CaptureZone::OnTriggerEnter(Collider& other) {
    const Ref<Player> visitor = other.entity->Get<Player>();
    if (visitor && IsOpen()) {
        player = visitor;
        _entered = true;
        OnEntered();
    }
}

void CaptureZone::OnTriggerStay(Collider& other) {
    if (!IsOpen()) {
        return;
    }
    if (!_entered) {
        OnTriggerEnter(other);  // He may have been standing here when it opened.
        return;
    }
    if (!RunsClock(other)) {
        return;
    }
    // Added on each call that passes RunsClock, so an override that lets a second collider count
    // speeds up the capture.
    _stayTimer += Clock::Delta();
    // The last report can be a little above 1, as the timer is not clamped.
    OnProgress(_stayTimer / timeToCollect);
    if (_stayTimer >= timeToCollect) {
        collected = true;
        lR->SetEnabled(false);
        interestArea.active = false;
        OnCaptured();
    }
}

void CaptureZone::OnTriggerExit(Collider& other) {
    if (_entered && IsOpen() && other.entity->Get<Player>()) {
        _entered = false;
        _stayTimer = 0.0f;
        OnLeft();
    }
}

bool CaptureZone::RunsClock(const Collider& other) const {
    return other.entity == player->entity;
}

}  // namespace tolvane
