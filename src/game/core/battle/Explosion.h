#pragma once

#include <functional>

#include "engine/effects/DecalProjector.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/models/Model.h"
#include "game/Game.h"

namespace tolvane {

/// A pooled effect. It gives itself back when its particles stop, or when its mesh or decal has faded.
class Explosion final : public Component {
public:
    // The ids of the effects that code asks for; 2 is a cover's spark, which content names.
    static constexpr int kCannonFlash = 0;
    static constexpr int kLevelUp = 1;
    static constexpr int kBlast = 3;
    static constexpr int kPickup = 4;
    static constexpr int kScorch = 5;
    static constexpr int kShockWave = 6;
    static constexpr int kPoisonCloud = 7;

    void Describe(Fields& fields) override;

    void Reset();
    /// Thins out the particles that are still to come.
    void FadeOutFx();

    // Each may be none.
    Ref<ParticleSystem> pS;
    Ref<Model> mR;
    Ref<DecalProjector> dP;
    int fxID = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Tells `apply` the opacity from `from` down to nothing, after `delayHide`, and then gives the effect
    /// back.
    void FadeAway(float from, Seconds duration, const std::function<void(float)>& apply);
    void GiveBack();

    float delayHide = 0.0f;  ///< Seconds before a mesh or a decal begins to fade.
    float startFade = 1.0f;  ///< The decal's opacity while it fades.
    Tween fade;
    Tween thinning;
};

}  // namespace tolvane
