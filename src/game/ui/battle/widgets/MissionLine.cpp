/*
 * Plays the last step of a finished mission as a short bar animation. ShowMission fills in the
 * texts with the count one below the goal, then Animate grows the bar to its full width and hands
 * over to Finish. Finish ends by destroying the entity, so a line serves one mission, and
 * ShowMission has to come before Animate.
 */
#include "game/ui/battle/widgets/MissionLine.h"

#include "engine/audio/Audio.h"
#include "game/core/data/MissionsData.h"
#include "game/core/data/Settings.h"

namespace tolvane {
namespace {

const RegisterComponents<MissionLine> registered;

constexpr float kBarInset = 4.0f;
constexpr auto kFillTime = 400ms;
constexpr auto kShakeTime = 300ms;
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr auto kReadingTime = 1400ms;
constexpr auto kFadeTime = 400ms;

}  // namespace

void MissionLine::Describe(Fields& fields) {
    fields.Required("nameTmp", nameTmp);
    fields.Required("progressTmp", progressTmp);
    fields.Required("countTmp", countTmp);
    fields.Required("moneyImg", moneyImg);
    fields.Required("goldImg", goldImg);
    fields.Required("progressRt", progressRt);
    fields.Required("progressBase", progressBase);
    fields.Required("finishSign", finishSign);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("finishSound", finishSound);
}

void MissionLine::ShowMission(const Mission& m) {
    finishSign->SetActive(false);
    moneyImg->SetActive(m.rewardMoney > 0);
    goldImg->SetActive(m.rewardGold > 0);
    countTmp->Set(Settings::KiloFormat(m.rewardMoney > 0 ? m.rewardMoney : m.rewardGold));
    nameTmp->Set(Localize(EnumName(m.myType), m.coundReq));
    progressTmp->Set(Concat(m.coundReq - 1, "/", m.coundReq));
    progressRt->SetOwnSize(BarSize(1.0f - 1.0f / static_cast<float>(m.coundReq)));
}

void MissionLine::Animate(const Mission& m) {
    // The goal is copied into the callback, because `m` is only a reference and need not outlive
    // the fill.
    Animate(progressRt).OwnSize(BarSize(1.0f), kFillTime).OnComplete([this, required = m.coundReq] {
        Finish(required);
    });
}

// A share of 0.75 in a frame 200 wide gives 150 - 4 = 146. A goal of 1 starts at share 0, where
// the inset alone would make the width negative, so it stops at 0.
Vec2 MissionLine::BarSize(float share) const {
    return {std::max(share * progressBase->Width() - kBarInset, 0.0f), progressBase->Height() - kBarInset};
}

void MissionLine::Finish(int required) {
    progressTmp->Set(Concat(required, "/", required));
    finishSign->SetActive(true);
    Audio::Play(finishSound);
    // The steps add up to 300 + 1400 + 400 = 2100 ms before the entity goes.
    Sequence(this)
        .Append(Animate(finishSign->transform).ShakeScale(kShakeTime, kShakeStrength, kShakeVibrato, 0.0f))
        .AppendInterval(kReadingTime)
        .Append(Animate(canvasGroup).Fade(0.0f, kFadeTime))
        .OnComplete([this] { entity->Destroy(); });
}

}  // namespace tolvane
