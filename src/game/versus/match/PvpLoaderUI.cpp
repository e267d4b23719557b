/*
 * Plays the screen on which two slanted halves slide in and meet, both before a battle and for its
 * result. Activate sets the cards, banners and shapes, and SlideIn then runs the animation and
 * calls back at its end. Before a battle that callback reports ready and grows the backdrop; for a
 * result it goes through Settle and CountUp to the Menu scene. The ratings noted in Activate are
 * the values from which CountUp starts.
 */
#include "game/versus/match/PvpLoaderUI.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Screen.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/match/PvpPlayerInfoUI.h"

namespace tolvane {
namespace {

const RegisterComponents<PvpLoaderUI> registered;

// How far up the upper half its pivot is; the lower half mirrors it.
constexpr float kNarrowPivot = 0.165f;
constexpr float kWideMenuPivot = 0.245f;
constexpr float kWideBattlePivot = 0.285f;
constexpr float kWideAspect = 0.67f;

constexpr float kResultScale = 1.75f;
constexpr float kSlideDistance = 1500.0f;
constexpr auto kSlideTime = 0.7s;
constexpr auto kSecondHalfDelay = 0.1s;
constexpr auto kMarkTime = 0.2s;
constexpr float kBackScale = 100.0f;
constexpr Seconds kShortestBackTime = 2s;
constexpr Seconds kLongestBackTime = 3s;
constexpr auto kPlayerPunchDelay = 0.2s;
constexpr auto kEnemyPunchDelay = 0.3s;
constexpr auto kReturnDelay = 1000ms;

float HalfPivot() {
    if (Screen::Aspect() <= kWideAspect) {
        return kNarrowPivot;
    }
    return GameLogic::init ? kWideBattlePivot : kWideMenuPivot;
}

}  // namespace

void PvpLoaderUI::Describe(Fields& fields) {
    fields.Required("playerTr", playerTr);
    fields.Required("enemyTr", enemyTr);
    fields.Required("plInfo", plInfo);
    fields.Required("enInfo", enInfo);
    fields.Required("curPlayer", curPlayer);
    fields.Required("curEnemy", curEnemy);
    fields.Required("vsTr", vsTr);
    fields.Required("backTr", backTr);
    fields.Required("wonBanner", wonBanner);
    fields.Required("lostBanner", lostBanner);
    fields.Optional("myEase", myEase);
    fields.Optional("slideSound", slideSound);
    fields.Optional("clashSound", clashSound);
    fields.Optional("countSound", countSound);
}

void PvpLoaderUI::OnCreate() {
    // Registered before the entity is switched off, so the services can still reach the screen
    // while it is inactive.
    GameData::init->gameServices->loaderUI = this;
    entity->Get<Widget>()->SetAnchoredPosition({});
    entity->SetActive(false);
}

void PvpLoaderUI::Activate(Ready ready, const User& p1, const User& p2, bool finish, bool plWin) {
    entity->SetActive(true);
    transform->SetLocalScale(kOne * (finish ? kResultScale : 1.0f));
    // If either user is missing, the ratings and cards keep what they had. The first user goes to
    // enInfo and the second to plInfo, and CountUp pairs them with the scores in the same way.
    if (p1 && p2) {
        plScore = p1->rating();
        enScore = p2->rating();
        enInfo->Load(*p1);
        plInfo->Load(*p2);
    }
    wonBanner->SetActive(finish && plWin);
    lostBanner->SetActive(finish && !plWin);
    ShapeHalves();
    SlideIn([this, ready = std::move(ready), finish, plWin] {
        if (finish) {
            Settle(plWin);
            // For a result, ready is never called.
            return;
        }
        ready(true);
        const Seconds time(Random().Range(kShortestBackTime.count(), kLongestBackTime.count()));
        Animate(backTr).Scale(kBackScale, time);
    });
}

/// Each half is as high as puts its pivot in the middle of its slanted edge, so the two meet in one line.
void PvpLoaderUI::ShapeHalves() {
    const float width = playerTr->Width();
    const Vec2 cut{width, width / 2};
    const float pivot = HalfPivot();
    const auto shape = [&](Widget& half, const PvpPlayerInfoUI& info, Vec2 seam) {
        half.SetPivot(seam);
        // With a width of 1080 the cut is 540 high. A pivot of 0.165 makes the half 270 / 0.165,
        // about 1636 high, which puts the pivot 270 above its lower edge, midway up the cut.
        half.SetOwnSize({half.OwnSize().x, cut.y / 2 / pivot});
        info.entity->Get<Widget>()->SetAnchors({seam, seam});
    };
    shape(*playerTr, *plInfo, {0.5f, pivot});
    shape(*enemyTr, *enInfo, {0.5f, 1.0f - pivot});
    curPlayer->size = cut;
    curPlayer->corner = CornerCut::Corner::BottomRight;
    curEnemy->size = cut;
    curEnemy->corner = CornerCut::Corner::TopLeft;
}

void PvpLoaderUI::SlideIn(Tween::Callback done) {
    vsTr->SetLocalScale(kZero);
    backTr->SetLocalScale(kZero);
    playerTr->SetAnchoredY(kSlideDistance);
    enemyTr->SetAnchoredY(-kSlideDistance);
    Audio::Play(slideSound);
    Animate(playerTr).AnchoredY(0.0f, kSlideTime).Ease(myEase);
    // The rest hangs on this half because it starts later and lands last: 0.1 + 0.7 s, and then
    // 0.2 s for the mark before `done` runs.
    Animate(enemyTr)
        .AnchoredY(0.0f, kSlideTime)
        .Ease(myEase)
        .Delay(kSecondHalfDelay)
        .OnComplete([this, done = std::move(done)] {
            Audio::Play(clashSound);
            Animate(vsTr).Scale(1.0f, kMarkTime).OnComplete(done);
        });
}

void PvpLoaderUI::Settle(bool plWin) {
    // One callback brings the new scores and counts them up; the other goes to the Menu scene with
    // no delay.
    GameData::init->gameServices->MatchEnd(
        this, [this](int pS, int eS) { CountUp(pS, eS); }, [] { GameData::init->LoadScene("Menu", 0ms); },
        plWin);
}

void PvpLoaderUI::CountUp(int pS, int eS) {
    Audio::Play(countSound);
    enInfo->ShowChange(plScore, pS, kPlayerPunchDelay);
    // The return waits for this card because its punch has the longer delay, 0.3 s against 0.2 s.
    plInfo->ShowChange(enScore, eS, kEnemyPunchDelay).OnComplete([] {
        GameData::init->LoadScene("Menu", kReturnDelay);
    });
}

}  // namespace tolvane
