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
        FadeAway(mR->material.color.a, kMeshAlpha, kMeshFadeTime);
    } else if (dP) {
        FadeAway(dP->fadeFactor, 1.0f, kDecalFadeTime);
    }
}

void Explosion::OnDisable() {
    // Given back early, it must not be given back again when the fade would have ended.
    fade.Kill();
    thinning.Kill();
}

void Explosion::FadeAway(float& opacity, float from, Seconds duration) {
    opacity = from;
    fade = TweenValue(this, from, 0.0f, duration, [&opacity](float value) { opacity = value; });
    fade.Delay(Seconds(delayHide)).OnComplete([this] { GiveBack(); });
}

void Explosion::GiveBack() {
    Pool::instance->ReleaseFX(this, fxID);
}

}  // namespace tolvane
