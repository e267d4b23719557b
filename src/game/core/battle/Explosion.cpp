/*
 * Fades a pooled effect and hands it back to the Pool under its fxID. OnEnable starts the fade of
 * the mesh or, without one, of the decal; the end of that fade, or the particles' stop event,
 * leads to GiveBack.
 */
#include "game/core/battle/Explosion.h"

#include "game/core/battle/Pool.h"

namespace tolvane {
namespace {

const RegisterComponents<Explosion> registered;

constexpr float kMeshAlpha = 0.8f;
constexpr auto kMeshFadeTime = 1s;
constexpr auto kDecalFadeTime = 2s;
constexpr auto kParticleFadeTime = 1s;

}  // namespace

void Explosion::Describe(Fields& fields) {
    fields.Optional("pS", pS);
    fields.Optional("mR", mR);
    fields.Optional("dP", dP);
    fields.Required("fxID", fxID);
    fields.Optional("delayHide", delayHide);
}

// The Pool calls this whenever it hands the effect out. It undoes what the last use left: the
// alpha that FadeOutFx lowered, and a parent such as the cover that a spark hung on.
void Explosion::Reset() {
    StopRoutines();
    entity->SetActive(true);
    if (pS) {
        pS->startColor.a = ParticleSystem::kFullAlpha;
    }
    transform->SetParent(nullptr);
    transform->SetLocalScale(kOne);
}

void Explosion::FadeOutFx() {
    if (pS) {
        thinning = TweenValue(this, pS->startColor.a, 0.0f, kParticleFadeTime,
                              [this](float alpha) { pS->startColor.a = alpha; });
    }
}

void Explosion::OnCreate() {
    if (pS) {
        pS->e_stopped.Subscribe(this, &Explosion::GiveBack);
    }
}

void Explosion::OnEnable() {
    if (mR) {
        FadeAway(kMeshAlpha, kMeshFadeTime, [this](float alpha) { mR->material.color.a = alpha; });
    } else if (dP) {
        FadeAway(1.0f, kDecalFadeTime, [this](float factor) { dP->fadeFactor = startFade = factor; });
    }
}

void Explosion::OnDisable() {
    // Given back early, it must not be given back again when the fade would have ended.
    fade.Kill();
    thinning.Kill();
}

void Explosion::FadeAway(float from, Seconds duration, const std::function<void(float)>& apply) {
    // Applied at once because the tween first waits for delayHide; a reused mesh would otherwise
    // stay at the 0 where its last fade ended. With a delay of 2, a mesh goes back after 3
    // seconds.
    apply(from);
    fade = TweenValue(this, from, 0.0f, duration, apply);
    fade.Delay(Seconds(delayHide)).OnComplete([this] { GiveBack(); });
}

void Explosion::GiveBack() {
    Pool::instance->ReleaseFX(this, fxID);
}

}  // namespace tolvane
