/*
 * Runs the defeat window from its opening to a revive or to leaving the level. Activate resets the
 * widgets and plays Opening, whose end starts the offer, and Timer then counts down and swaps the
 * two revive buttons for home and restart. The click button changes its meaning on the way: at
 * first it completes the opening, and later it cancels the offer. Payment and a watched ad both
 * end in Revive, which destroys the window.
 */
#include "game/ui/battle/results/LevelFailedGUI.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/Presentation.h"

namespace tolvane {
namespace {

const RegisterComponents<LevelFailedGUI> registered;

constexpr int kFirstPrice = 200;
constexpr int kTextsPerCause = 2;

// At a right angle to the view a button shows no surface, so turning it is enough to hide it.
constexpr Vec3 kEdgeOn{90.0f, 0.0f, 0.0f};
constexpr Vec3 kFacing{};
constexpr float kBackdropAlpha = 0.65f;
constexpr auto kFadeTime = 350ms;
constexpr auto kStepTime = 500ms;
constexpr auto kTurnTime = 300ms;
constexpr auto kSecondTurnLag = 100ms;

constexpr float kOfferSeconds = 3.0f;
constexpr float kTickSeconds = 0.1f;
constexpr auto kTick = 100ms;

/// What the next revive costs: money the first time, and more gold each time after.
struct Price {
    static Price OfNextRevive() {
        const int revives = GameLogic::init->player->ressurectCount;
        if (revives == 0) {
            return {.amount = kFirstPrice, .inGold = false};
        }
        const auto base = static_cast<float>(GameData::init->settings->ressurectPrice);
        // The exponent grows by a half with each revive. With a ressurectPrice of 4 the second
        // revive costs 4^1.5 = 8 gold, the third 4^2 = 16 and the fourth 4^2.5 = 32.
        return {.amount = TruncateToInt(std::pow(base, static_cast<float>(revives) * 0.5f + 1.0f)),
                .inGold = true};
    }

    // Returns a reference into the player's record, so that Pay can subtract from it directly.
    int& Balance() const {
        PlayerData& record = GameData::init->playerData;
        return inGold ? record.playerGold : record.playerMoney;
    }

    // A balance equal to the price is enough, and paying then leaves zero.
    bool IsAffordable() const { return Balance() >= amount; }

    int amount;
    bool inGold;
};

}  // namespace

void LevelFailedGUI::Describe(Fields& fields) {
    fields.Required("bgImg", bgImg);
    fields.Required("clickBtn", clickBtn);
    fields.Required("headerTmp", headerTmp);
    fields.Required("discTmp", discTmp);
    fields.Required("continueTmp", continueTmp);
    fields.Required("timerTmp", timerTmp);
    fields.Required("payCountTmp", payCountTmp);
    fields.Required("pS", pS);
    fields.Required("payGold", payGold);
    fields.Required("watchAds", watchAds);
    fields.Required("homeBtn", homeBtn);
    fields.Required("restartBtn", restartBtn);
    fields.Required("openSound", openSound);
}

void LevelFailedGUI::Activate(Answer action, DamageSource source) {
    answer = std::move(action);
    entity->SetActive(true);
    SetUpButtons();
    bgImg->color = kClear;
    // The key joins the cause with a random number, so one cause can have several texts.
    discTmp->Set(Localize(Concat(source, Random().Range(0, kTextsPerCause))));
    continueTmp->Set(Localize("continue") + "?");
    timerTmp->Set(Fixed(kOfferSeconds, 1));
    headerTmp->SetLocalScale(kZero);
    timerTmp->transform->SetLocalScale(kZero);
    pS->Clear();
    pS->Play();
    Audio::Play(openSound);
    SkipOnTap(*this, *clickBtn, Opening().OnComplete([this] { StartOffer(); }));
}

void LevelFailedGUI::SetUpButtons() {
    for (const Ref<Button>& button : {payGold, watchAds, homeBtn, restartBtn}) {
        // All four start hidden. Opening turns only the two revive buttons to the player, and the
        // other two wait for Timer.
        button->transform->SetLocalEulerAngles(kEdgeOn);
    }
    const Price price = Price::OfNextRevive();
    payCountTmp->Set(Concat(price.inGold ? "<sprite=12> " : "<sprite=8> ", price.amount));
    payGold->interactable = price.IsAffordable();
    watchAds->interactable = GameData::init->ads->ReadyRew();

    payGold->e_click.Replace(this, &LevelFailedGUI::Pay);
    // The ad can outlast the window, so its callback holds a Ref and tests it instead of using
    // this.
    watchAds->e_click.Replace(this, [window = Ref<LevelFailedGUI>(this)] {
        GameData::init->ads->ShowRewarded([window] {
            Log::Error("Video Watched");
            if (window) {
                window->Revive();
            }
        });
    });
    homeBtn->e_click.Replace(this, [] { GUI::LoadLevel(GameData::kMenuScene); });
    restartBtn->e_click.Replace(this, [] { GUI::LoadLevel(GameLogic::init->currentLevel); });
}

Sequence LevelFailedGUI::Opening() {
    return Sequence(this)
        .Append(Animate(bgImg).Fade(kBackdropAlpha, kFadeTime).Ease(Ease::Linear))
        .Append(Animate(headerTmp).Scale(1.0f, kStepTime).Ease(Ease::OutElastic))
        .Append(Animate(discTmp).Reveal(kStepTime))
        .Append(Animate(continueTmp).Reveal(kStepTime))
        .Append(Animate(payGold->transform).LocalRotate(kFacing, kTurnTime))
        .Append(Animate(watchAds->transform).LocalRotate(kFacing, kTurnTime))
        .Append(Animate(timerTmp->transform).Scale(1.0f, kStepTime).Ease(Ease::OutElastic));
}

void LevelFailedGUI::StartOffer() {
    // Replaces the handler that skipped the opening, whose animation is over by now.
    clickBtn->e_click.Replace(this, [this] { offer.Cancel(); });
    Timer(offer.Token(), Pulse(*this, *continueTmp->transform));
}

Task LevelFailedGUI::Timer(CancelToken cancellationToken, Tween tw) {
    // Cancelling does not cut a wait short: the loop notices it at the next tick, up to 100 ms
    // later.
    for (float left = kOfferSeconds; left > 0.0f && !cancellationToken.IsCancelled(); left -= kTickSeconds) {
        timerTmp->Set(Fixed(left, 1));
        co_await Wait(kTick);
    }
    // The pulse has to stop first, or it would go on scaling the text that the next line hides.
    tw.Kill();
    continueTmp->transform->SetLocalScale(kZero);
    timerTmp->Set("");
    const Tween swaps = Sequence(this)
                            .Join(Swap(*payGold, *homeBtn))
                            .Join(Swap(*watchAds, *restartBtn).Delay(kSecondTurnLag));
    // A player who tapped the offer away sees home and restart at once. When the time runs out,
    // the turns play in full, which takes 700 ms with the lag of the second pair.
    if (cancellationToken.IsCancelled()) {
        swaps.Complete();
    }
}

Tween LevelFailedGUI::Swap(const Button& from, const Button& to) {
    return Sequence(this)
        .Append(Animate(from.transform).LocalRotate(kEdgeOn, kTurnTime))
        .Append(Animate(to.transform).LocalRotate(kFacing, kTurnTime));
}

void LevelFailedGUI::Pay() {
    if (entity->IsDoomed()) {
        return;  // Two fingers in one frame pay once.
    }
    // The price is worked out again at the tap, and the balance checked against it, rather than
    // relying on how the button was set up.
    const Price price = Price::OfNextRevive();
    if (!price.IsAffordable()) {
        Log::Error(price.inGold ? "Dont Have gold" : "Dont Have money");
        return;
    }
    Log::Error(price.inGold ? "Player Gold Ressurect" : "Player Money Ressurect");
    price.Balance() -= price.amount;
    Revive();
}

void LevelFailedGUI::Revive() {
    // The caller hears of the revive before the player is revived, and the window goes last
    // because it still serves both calls.
    answer(true);
    GameLogic::init->player->Ressurect();
    entity->Destroy();
}

}  // namespace tolvane
