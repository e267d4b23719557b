/*
 * Shows either the health or the armor of its owner for a few seconds after each change. UpdateHp
 * sets the bars and restarts the countdown to Hide. The bar enters itself in GUI's list, whose
 * loop turns it to the camera while `alive` or `boss` is set.
 */
#include "game/ui/battle/HpBar.h"

#include "game/ui/battle/GUI.h"
#include "game/world/enemies/Tank.h"

namespace tolvane {
namespace {

const RegisterComponents<HpBar> registered;

constexpr Color kAllyHealth{0.32f, 0.62f, 0.32f, 1.0f};
// The health colour times 1.4 in all four channels: 0.32 * 1.4 = 0.448.
constexpr Color kAllyTrail{0.448f, 0.868f, 0.448f, 1.4f};
constexpr float kThickness = 0.15f;

constexpr auto kShowTime = 4s;
constexpr auto kArmorTime = 400ms;
constexpr auto kTrailDelay = 500ms;
constexpr auto kTrailTime = 500ms;

Vec3 ScaleFor(float share) {
    return {Clamp01(share), kThickness, 1.0f};
}

void Recolor(const Transform& bar, Color color) {
    // Hidden children are searched too, since a bar may be inactive when it is coloured.
    bar.entity->GetInChildren<Image>(Hidden::Include)->color = color;
}

}  // namespace

void HpBar::Describe(Fields& fields) {
    fields.Required("lootHp", lootHp);
    fields.Optional("nameTmp", nameTmp);
    fields.Required("frame", frame);
    fields.Required("hpM", hpM);
    fields.Required("hpS", hpS);
    fields.Required("aM", aM);
    fields.Optional("ally", ally);
}

void HpBar::OnStart() {
    if (ally) {
        Recolor(*hpM, kAllyHealth);
        Recolor(*hpS, kAllyTrail);
    }
    for (const Ref<Transform>& bar : {hpM, hpS, aM}) {
        bar->SetLocalScale(ScaleFor(1.0f));
    }
    ShowBars(false, false);
    boss = transform->Parent() && transform->Parent()->entity->Get<Tank>();
    if (GUI::inst) {
        GUI::inst->hpBars.emplace_back(this);
    }
}

void HpBar::UpdateHp(float pr, bool armor, bool instant) {
    // Stops the earlier countdown, which would otherwise hide the bar too soon. Hits at 0 s and 3
    // s keep it up until 7 s.
    _cor.Stop();
    _cor = HideLater();
    active = true;
    alive = true;
    ShowBars(!armor, armor);

    const Vec3 scale = ScaleFor(pr);
    if (!armor) {
        // Health drops at once and the trail follows. At 0.4 the trail waits 500 ms, then shrinks
        // to 0.4 over another 500 ms.
        hpM->SetLocalScale(scale);
        trailTween.Kill();
        trailTween = Animate(hpS).Scale(scale, kTrailTime).Delay(kTrailDelay).Ease(Ease::Linear);
        return;
    }
    // Also needed for the instant case, or the old tween would overwrite the new scale.
    armorTween.Kill();
    if (instant) {
        aM->SetLocalScale(scale);
    } else {
        armorTween = Animate(aM).Scale(scale, kArmorTime).Ease(Ease::Linear);
    }
}

void HpBar::Hide() {
    active = false;
    // A bar with a name stays alive, so GUI keeps turning it to the camera after the bars are
    // hidden.
    if (!nameTmp) {
        alive = false;
    }
    ShowBars(false, false);
}

void HpBar::ShowBars(bool health, bool armor) {
    frame->SetActive(health || armor);
    hpM->entity->SetActive(health);
    hpS->entity->SetActive(health);
    aM->entity->SetActive(armor);
}

Routine HpBar::HideLater() {
    co_await Wait(kShowTime);
    Hide();
}

}  // namespace tolvane
