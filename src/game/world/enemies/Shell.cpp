/*
 * Activate lists the shell and starts its 2 s life; ReleseShell, then or earlier, ends the flight
 * and waits 0.9 s before pooling and unlisting it.
 */
#include "game/world/enemies/Shell.h"

#include "engine/effects/TrailRenderer.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"

namespace tolvane {
namespace {

const RegisterComponents<Shell> registered;

constexpr auto kLifetime = 2s;
constexpr auto kFadeTime = 900ms;

}  // namespace

void Shell::Describe(Fields& fields) {
    fields.Required("trailRenderer", trailRenderer);
}

void Shell::Activate(float d, bool a) {
    ally = a;
    dmg = d;
    _activated = true;
    trailRenderer->Clear();
    GameLogic::init->allShels.emplace_back(this);
    life = Expire();
}

Routine Shell::Expire() {
    co_await Wait(kLifetime);
    ReleseShell();
}

void Shell::ReleseShell() {
    life.Stop();
    _activated = false;
    // A second call while the trail fades restarts the wait instead of adding another, so the
    // shell is not pooled twice.
    fade.Kill();
    fade = Sequence(this).AppendInterval(kFadeTime).OnComplete([this] {
        Pool::instance->ReleaseShell(this);
        GameLogic::init->allShels.Remove(Ref<Shell>(this));
    });
}

void Shell::Reset() {
    life.Stop();
    fade.Kill();
    entity->SetActive(true);
}

}  // namespace tolvane
