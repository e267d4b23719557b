#pragma once

#include "engine/effects/LineRenderer.h"
#include "engine/physics/Contacts.h"
#include "game/core/battle/InterestArea.h"

namespace tolvane {

class Player;

/// A marked place that the player takes by standing in it for a while. Leaving starts the count afresh.
class CaptureZone : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float timeToCollect = 0.0f;  ///< Seconds.
    InterestArea interestArea;   ///< Its off-screen marker.
    bool collected = false;

protected:
    /// Registers the marker.
    void OnStart() override;

    virtual bool CanBeCaptured() const { return true; }
    /// Whether this collider's stay runs the clock while the player is inside. Only his own does by default.
    virtual bool RunsClock(const Collider& other) const;
    virtual void OnEntered() = 0;
    virtual void OnProgress(float fraction) = 0;
    /// The ring and the marker go, and `collected` is set, just before this.
    virtual void OnCaptured() = 0;
    virtual void OnLeft() = 0;

    Ref<LineRenderer> lR;  ///< The ring on the ground.
    Ref<Player> player;    ///< Who entered last.

private:
    bool IsOpen() const { return !collected && CanBeCaptured(); }

    bool _entered = false;
    float _stayTimer = 0.0f;
};

}  // namespace tolvane
