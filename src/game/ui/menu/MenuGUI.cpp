/*
 * Runs the menu screen: it fits the canvas, shows the gold and money balances, and keeps the daily
 * reward in step with the server's time. OnCreate subscribes to the balance events and the daily
 * button, then starts the tutorial and the server query, which go on over later frames. Gold and
 * money share one path, since a Purse bundles what ShowArrival and ShowSpend need for either. Both
 * expect the balance to have changed before the event reaches them. The day is moved on only in
 * SetDayClock.
 */
#include "game/ui/menu/MenuGUI.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Screen.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Music.h"
#include "game/ui/common/Counting.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/ExpiriencePanel.h"
#include "game/ui/menu/LoadingUI.h"
#include "game/ui/menu/map/TutorialStart.h"
#include "game/ui/menu/rewards/DailyBtn.h"
#include "game/ui/menu/rewards/RewardDailyWin.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"

namespace tolvane {
namespace {

const RegisterComponents<MenuGUI> registered;

constexpr float kTabletAspect = 0.67f;
constexpr float kTabletCanvasWidth = 1200.0f;
constexpr float kPhoneCanvasWidth = 840.0f;

constexpr Seconds kLoadingHoldTime = 1s;
constexpr Seconds kLoadingFadeTime = 1s;
constexpr auto kConnectionPoll = 1000ms;

constexpr std::chrono::sys_days kDayClockEpoch = std::chrono::year(2000) / 1 / 1;
constexpr double kSecondsPerDay = 86'400.0;

constexpr int kMostIcons = 10;
constexpr int kMoneyPerIcon = 50;
constexpr Seconds kIconInterval = 0.05s;
constexpr Seconds kFlightTime = 0.6s;
constexpr Seconds kSpendTime = 1s;
constexpr Color kSpendColor{1.0f, 0.0f, 0.0f, 1.0f};

/// In doubles from the start, so that no time a server can send overflows.
double SecondsOnDayClock(std::chrono::sys_seconds time) {
    using Exact = std::chrono::duration<double>;
    // Counts from the start of 2000 in UTC, so midnight on 2 January 2000 gives 86400.
    return Exact(time.time_since_epoch()).count() - Exact(kDayClockEpoch.time_since_epoch()).count();
}

bool DayIsOver(const PlayerData& record, std::chrono::sys_seconds now) {
    // Exactly 86400 seconds after `s` the day is not over yet. SetDayClock uses the same strict
    // comparison, and the two have to agree, or StartNewDay would show the window without a new
    // day.
    return SecondsOnDayClock(now) - record.s > kSecondsPerDay;
}

}  // namespace

void MenuGUI::Describe(Fields& fields) {
    fields.Required("aSCoin", aSCoin);
    fields.Required("aSMoney", aSMoney);
    fields.Required("goldTmp", goldTmp);
    fields.Required("moneyTmp", moneyTmp);
    fields.Required("expPanel", expPanel);
    fields.Required("dailyBtn", dailyBtn);
    fields.Required("dailyWin", dailyWin);
    fields.Required("gPoint", gPoint);
    fields.Required("mPoint", mPoint);
    fields.Required("goldIcon", goldIcon);
    fields.Required("moneycon", moneycon);
    fields.Required("flyingIcon", flyingIcon);
    fields.Required("loading", loading);
}

void MenuGUI::OnCreate() {
    GameData& data = *GameData::init;
    UpdateCanvas();
    botMenuUI = World::Find<BotMenuUI>();
    data.settings->hardMode = false;
    data.blockMap = false;  // A battle can begin while a list is open, which then never closes.

    data.e_AddGold.Subscribe(this, &MenuGUI::AddGold);
    data.e_AddMoney.Subscribe(this, &MenuGUI::AddMoney);
    data.e_SpendGold.Subscribe(this, &MenuGUI::SpendGold);
    data.e_SpendMoney.Subscribe(this, &MenuGUI::SpendMoney);
    dailyBtn->e_countedDown.Subscribe(this, &MenuGUI::StartNewDay);
    Gold().Show(data.playerData.playerGold);
    Money().Show(data.playerData.playerMoney);
    expPanel->UpdateExpirience();

    Clock::SetScale(1.0f);
    FadeLoadingScreen();
    // The tutorial comes up on each visit to the menu until the stored number reaches 1.
    if (Platform::Prefs().GetInt(TutorialStart::kDoneKey) < 1) {
        LoadTutorial();
    }
    data.music->Menu();
    if (GA::init) {
        GA::init->Activate();
    }
    data.gameServices->Activate();
    LoadServerData();
}

void MenuGUI::Update() {
    // Refits only when the size has changed, such as after the screen is turned or the window
    // resized.
    if (Screen::Size() != fittedScreen) {
        UpdateCanvas();
    }
}

void MenuGUI::UpdateCanvas() {
    fittedScreen = Screen::Size();
    // An aspect of 0.75 gets a canvas 1200 wide, and one of 0.56 gets 840.
    const bool wide = Screen::Aspect() > kTabletAspect;
    entity->Get<Canvas>()->SetReferenceWidth(wide ? kTabletCanvasWidth : kPhoneCanvasWidth);
}

// Covers the menu with a loading screen of its own, held opaque for one second and faded over the
// next. The bar is scaled to nothing because no progress is shown here.
void MenuGUI::FadeLoadingScreen() {
    const Ref<LoadingUI> screen = loading.Spawn();
    screen->bgLoading->transform->SetLocalScale({});
    screen->loadingRect->transform->SetLocalScale({});
    screen->Fade(1.0f, 0.0f, kLoadingFadeTime).Delay(kLoadingHoldTime).OnComplete([screen] {
        screen->entity->Destroy();
    });
}

Task MenuGUI::LoadTutorial() {
    // The tutorial points at the map, so the camera has to have had a whole frame to find its place.
    co_await NextFrame();
    const auto tutorial = Template<>::Named("TutorialStart");
    Log::Error(1.0f);
    co_await NextFrame();
    tutorial.Spawn();
}

Task MenuGUI::LoadServerData() {
    const Ref<Game_Services> services = GameData::init->gameServices;
    // Looks again each second with no limit, so until there is a connection the daily button is
    // not set from here.
    while (!services->connected) {
        co_await Wait(kConnectionPoll);
    }
    if (services->dirtyRank) {
        services->UpdatePlayerRank();
    }
    OnlineLink::Client().GetServerInfo(Lifetime(),
                                       [this](bool success, const online::OnlineServerInfo& info) {
                                           if (success) {
                                               SetDayClock(info.time);
                                           }
                                       });
}

void MenuGUI::CollectDailyReward() {
    OnlineLink::Client().GetServerInfo(Lifetime(),
                                       [this](bool success, const online::OnlineServerInfo& info) {
                                           if (success) {
                                               Log::Error("Collected Reward");
                                               // The clock goes first, so that ShowToday comes
                                               // after any new day has begun. When the request
                                               // fails, nothing is shown or changed.
                                               SetDayClock(info.time);
                                               dailyWin->ShowToday();
                                           }
                                       });
}

void MenuGUI::SetDayClock(std::chrono::sys_seconds now) {
    PlayerData& record = GameData::init->playerData;
    const double elapsed = SecondsOnDayClock(now) - record.s;
    // Collecting after midnight takes this same check, so that it begins the new day rather than moving the
    // old one's start to today and losing a day's reward.
    if (elapsed > kSecondsPerDay) {
        // Days away count as one. If `s` is Monday's midnight and it is now 09:00 on Thursday, `s`
        // becomes Thursday's midnight and `cD` goes up by 1, not 3. Taking midnight rather than
        // `now` keeps the day's end from drifting with the hour of the visit.
        record.s = SecondsOnDayClock(std::chrono::floor<std::chrono::days>(now));
        record.cD = SaturatingAdd(record.cD, 1);
        GameData::init->SaveData();
    }
    // `lD` moves only when the window pays the reward, so a day's reward left waiting is still ready next
    // time.
    const bool rewardWaits = record.cD != record.lD;
    // With no reward waiting and 64800 seconds of the day gone, the button gets 86400 - 64800 =
    // 21600. A waiting reward gives 0.
    dailyBtn->ActivateBtn(dailyWin->GetRew(record.cD), rewardWaits ? 0.0 : kSecondsPerDay - elapsed);
}

// Called when the daily button has counted down. It repeats through StartNewDayLater until either
// this or another reading has made `cD` differ from `lD`.
void MenuGUI::StartNewDay() {
    // The button's seconds and the server's rarely end together: the day turns only a whole second after
    // midnight, and an answer may be late or fail.
    OnlineLink::Client().GetServerInfo(Lifetime(),
                                       [this](bool success, const online::OnlineServerInfo& info) {
                                           const PlayerData& record = GameData::init->playerData;
                                           if (record.cD != record.lD) {
                                               return;  // Another reading has begun the day already.
                                           }
                                           if (success && DayIsOver(record, info.time)) {
                                               SetDayClock(info.time);
                                               dailyWin->ShowToday();
                                           } else {
                                               // A failed request and an answer that comes before
                                               // the day's end are both tried again after a second.
                                               StartNewDayLater();
                                           }
                                       });
}

Task MenuGUI::StartNewDayLater() {
    co_await Wait(kConnectionPoll);
    StartNewDay();
}

void MenuGUI::AddGold(int count, Ref<Transform> from) {
    // One icon for each gold piece up to ten, so 3 gold sends 3 icons and 500 sends 10.
    ShowArrival(Gold(), count, std::clamp(count, 1, kMostIcons), from);
    Log::Error("Add: ", count, " Gold");
}

void MenuGUI::AddMoney(int count, Ref<Transform> from) {
    // One icon for each 50, so 120 money sends 2. An amount of 30 divides to 0 and is raised to 1,
    // so that something always flies.
    ShowArrival(Money(), count, std::clamp(count / kMoneyPerIcon, 1, kMostIcons), from);
}

void MenuGUI::SpendGold(int price) {
    ShowSpend(Gold(), price);
}

void MenuGUI::SpendMoney(int price) {
    ShowSpend(Money(), price);
}

void MenuGUI::Purse::Show(int amount) const {
    label->Set(Settings::KiloFormat(amount));
}

MenuGUI::Purse MenuGUI::Gold() const {
    // The balance is held by pointer, so a Purse copied into a tween still reads the amount as it
    // is when the tween ends.
    return {goldTmp, gPoint, goldIcon, aSCoin, &GameData::init->playerData.playerGold};
}

MenuGUI::Purse MenuGUI::Money() const {
    return {moneyTmp, mPoint, moneycon, aSMoney, &GameData::init->playerData.playerMoney};
}

// Sends the icons off and counts the label up as they land. Without a `from`, they start at the
// menu's own position.
void MenuGUI::ShowArrival(const Purse& purse, int count, int icons, Ref<Transform> from) {
    const Vec3 start = from ? from->Position() : transform->Position();
    for (int i = 0; i < icons; ++i) {
        FlyIcon(purse, start, kIconInterval * i);
    }
    const auto show = [purse](int amount) { purse.Show(amount); };
    // The balance already includes `count`, so the start is worked out backwards: 120 money that
    // made it 500 counts from 380. Two icons give 2 × 0.05 = 0.1 s of counting, and the delay of
    // 0.6 s is the flight of the first icon. The sum saturates rather than overflowing.
    TweenCount(this, SaturatingAdd(*purse.balance, -count), *purse.balance, kIconInterval * icons, show)
        .Delay(kFlightTime)
        .OnComplete([purse] { purse.Show(*purse.balance); });  // It may have changed again meanwhile.
}

void MenuGUI::FlyIcon(const Purse& purse, Vec3 start, Seconds delay) {
    const Ref<Image> icon = flyingIcon.Spawn(transform);
    icon->SetPicture(purse.icon);
    icon->transform->SetPosition(start);

    const int reach = TruncateToInt(Screen::Width()) / 4;
    const Vec3 end = purse.point->Position();
    // The midpoint is pushed sideways by up to a quarter of the screen's width, at most 270 either
    // way on 1080, so that the icons spread out instead of flying in one line.
    const Vec3 bend = (start + end) / 2 + kRight * static_cast<float>(Random().Range(-reach, reach));
    Animate(icon->transform)
        .Follow(Path({start, bend, end}, PathType::CatmullRom), kFlightTime)
        .Delay(delay)
        .OnComplete([icon, sound = purse.sound] {
            icon->entity->Destroy();
            sound->PlayOneShot(sound->Clip());
        });
}

void MenuGUI::ShowSpend(const Purse& purse, int price) {
    _twSpend.Complete();  // Leaves the label of the last spend with its balance and its own colour.
    // Has to come after the last spend is completed. A label still counting is red, and that red
    // would be saved here as its normal colour and stay for good.
    const Color normal = std::exchange(purse.label->color, kSpendColor);
    const auto show = [purse](int amount) { purse.Show(amount); };
    // The price has already been taken off, so a spend of 200 that left 300 counts from 500 down
    // to 300. Gold and money share this one tween, so a spend of either finishes the other's
    // count.
    _twSpend = TweenCount(this, SaturatingAdd(*purse.balance, price), *purse.balance, kSpendTime, show);
    _twSpend.OnComplete([purse, normal] {
        purse.Show(*purse.balance);
        purse.label->color = normal;
    });
}

}  // namespace tolvane
