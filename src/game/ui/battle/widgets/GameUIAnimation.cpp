/*
 * Plays a banner of two stripes in and out. ActivateAnimation sets both thin and off to the sides,
 * slides them to x = 0 and opens them; Hide closes them, slides them away and switches the entity
 * off. Both go through Begin, so that only one of the two moves the stripes at a time.
 */
#include "game/ui/battle/widgets/GameUIAnimation.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Screen.h"

namespace tolvane {
namespace {

const RegisterComponents<GameUIAnimation> registered;

constexpr auto kRightStripeLag = 40ms;

}  // namespace

void GameUIAnimation::Describe(Fields& fields) {
    fields.Required("leftTr", leftTr);
    fields.Required("rightTr", rightTr);
    fields.Required("topTmp", topTmp);
    fields.Required("botTmp", botTmp);
    fields.Optional("maxSize", maxSize);
    fields.Optional("minSize", minSize);
    fields.Optional("moveTime", moveTime);
    fields.Required("layoutGroup", layoutGroup);
    fields.Required("moveSound", moveSound);
}

void GameUIAnimation::ActivateAnimation(std::string_view top, std::string_view bot) {
    entity->SetActive(true);
    layoutGroup->SetEnabled(false);
    topTmp->Set(top);
    botTmp->Set(bot);
    Audio::Play(moveSound);
    Begin();
    animation.Join(Enter(*leftTr, -Screen::Width()));
    animation.Join(Enter(*rightTr, Screen::Width()).Delay(kRightStripeLag));
}

void GameUIAnimation::Hide() {
    Begin();
    // The stripes pass each other on the way out: the left one leaves to the right and the right
    // one to the left.
    animation.Join(Leave(*leftTr, leftTr->Width()));
    animation.Join(Leave(*rightTr, -rightTr->Width()).Delay(kRightStripeLag));
    animation.OnComplete([this] { entity->SetActive(false); });
}

void GameUIAnimation::Begin() {
    animation.Kill();
    animation = Sequence(this);
}

Tween GameUIAnimation::Enter(Widget& stripe, float fromX) {
    stripe.SetOwnSize(minSize);
    stripe.SetAnchoredX(fromX);
    // With `moveTime` at 0.5 a stripe flies for 0.5 s and opens for 0.25 s. The right one starts
    // 40 ms later and is open at 0.79 s.
    return Sequence(this)
        .Append(Animate(&stripe).AnchoredX(0.0f, Seconds(moveTime)).Ease(Ease::OutBack))
        .Append(Animate(&stripe).OwnSize(maxSize, Seconds(moveTime / 2)));
}

Tween GameUIAnimation::Leave(Widget& stripe, float toX) {
    return Sequence(this)
        .Append(Animate(&stripe).OwnSize(minSize, Seconds(moveTime / 2)))
        .Append(Animate(&stripe).AnchoredX(toX, Seconds(moveTime)));
}

}  // namespace tolvane
