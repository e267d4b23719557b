#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "game/world/zones/CaptureZone.h"

namespace tolvane {

class HpBar;

/// A box that springs open when it is captured. The player's own bar shows how far he has got.
class CaptureBox : public CaptureZone {
public:
    void Describe(Fields& fields) override;

protected:
    virtual void GiveContents() = 0;

private:
    void OnEntered() final;
    void OnProgress(float fraction) final;
    void OnCaptured() final;
    void OnLeft() final;

    HpBar& Bar() const;

    Ref<ClipPlayer> anim;
    std::string animName;
    Ref<ParticleSystem> pS;
    Ref<AudioSource> aS;
    Tween tw;  ///< Drains the bar after the player has left.
};

}  // namespace tolvane
