/*
 * Runs the skill choice from opening to dismissal. ActivateWindow fills the cards and brings them
 * in, Freeze stops the clock once they have arrived, and the tapped card calls HideWin, which
 * starts the clock again and clears the window away. Both phases share `animation`, so each kills
 * what is running before it builds its own.
 */
#include "game/ui/battle/skills/SkillSelection.h"

#include "game/core/data/GameData.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/Presentation.h"
#include "game/ui/battle/tutorial/Tutorial.h"

namespace tolvane {
namespace {

const RegisterComponents<SkillSelection> registered;

constexpr float kOffScreenY = -2000.0f;
constexpr float kBackgroundAlpha = 0.8f;
constexpr auto kFadeTime = 250ms;
constexpr auto kCardInTime = 200ms;

constexpr auto kShakeTime = 500ms;
constexpr float kShakeStrength = 0.5f;
constexpr auto kCardOutTime = 300ms;
constexpr auto kCardOutStagger = 100ms;
constexpr auto kFadeOutDelay = 300ms;

}  // namespace

void SkillSelection::Describe(Fields& fields) {
    fields.Required("btns", btns);
    fields.Required("backGround", backGround);
    fields.Required("title", title);
    fields.Required("group", group);
    fields.Required("aS", aS);
    fields.Required("clickBtn", clickBtn);
}

void SkillSelection::OnCreate() {
    baseColor = backGround->color;
}

// With no skill to offer, `skSel` runs at once and the window stays closed, so the caller goes on
// as it would after a choice.
void SkillSelection::ActivateWindow(const std::function<void()>& skSel) {
    const List<const SkillSO*> skills = GameData::init->skills->GetRandomSkills();
    if (skills.empty()) {
        skSel();
        return;
    }
    GUI::activeWindow = true;
    ShowOnTop(*entity);
    aS->Play();
    group->takesTouches = true;
    clickBtn->entity->SetActive(true);
    backGround->color = baseColor.WithAlpha(0.0f);
    title->SetAlpha(0.0f);  // While the sergeant is talking, he says it instead, over the title's place.

    animation.Kill();
    animation = Sequence(this)
                    .Append(Animate(backGround).Fade(kBackgroundAlpha, kFadeTime).Ease(Ease::Linear))
                    .Join(Animate(title).Fade(Tutorial::inst ? 0.0f : 1.0f, kFadeTime));
    for (int i = 0; i < btns.Count(); ++i) {
        SkillBtn& card = *btns[i];
        // With two skills and three cards, index 2 does not exist and the third card is switched
        // off. The others are appended to the sequence, so each comes in after the one before.
        card.entity->SetActive(skills.HasIndex(i));
        card.transform->SetLocalPosition({card.transform->LocalPosition().x, kOffScreenY, 0.0f});
        card.transform->SetLocalScale(kOne);
        if (skills.HasIndex(i)) {
            card.ActivateSkill(skSel, *skills[i], this);
            animation.Append(MoveCard(card, 0.0f, kCardInTime));
        }
    }
    animation.OnComplete([this] { Freeze(); });
    SkipOnTap(*this, *clickBtn, animation);
}

void SkillSelection::Freeze() {
    // A window that opened meanwhile, as the defeat window can, would be frozen in front of the only way on.
    ShowOnTop(*entity);
    // While this button is active it lies over the cards; it has to go before one can be tapped.
    clickBtn->entity->SetActive(false);
    Clock::SetScale(0.0f);
}

void SkillSelection::HideWin(Transform& tr) {
    GUI::activeWindow = false;
    Clock::SetScale(1.0f);
    // IsOpen turns false here, although the entity stays active until the cards have left. A
    // second card tapped in that time does nothing.
    group->takesTouches = false;

    animation.Kill();
    animation = Sequence(this)
                    .Append(Animate(&tr).ShakeScale(kShakeTime, kShakeStrength))
                    .Append(Animate(backGround).Fade(0.0f, kFadeTime).Delay(kFadeOutDelay).Ease(Ease::Linear))
                    .Join(Animate(title).Fade(0.0f, kFadeTime));
    for (int i = 0; i < btns.Count(); ++i) {
        // Within this step card 0 leaves without delay, card 1 after 100 ms and card 2 after 200
        // ms.
        animation.Join(MoveCard(*btns[i], kOffScreenY, kCardOutTime).Delay(kCardOutStagger * i));
    }
    animation.OnComplete([this] { entity->SetActive(false); });
}

Tween SkillSelection::MoveCard(const SkillBtn& card, float y, Seconds duration) {
    return Animate(card.transform).LocalY(y, duration).Ease(Ease::OutBounce).OnStart([this] { aS->Play(); });
}

}  // namespace tolvane
