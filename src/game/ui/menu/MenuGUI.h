#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class BotMenuUI;
class DailyBtn;
class ExpiriencePanel;
class LoadingUI;
class RewardDailyWin;

/// Runs the menu: it sets the scene up, animates the two balances, and keeps the daily reward's clock.
class MenuGUI final : public Component {
public:
    /// None outside the menu.
    static inline Ref<BotMenuUI> botMenuUI;

    void Describe(Fields& fields) override;

    void UpdateCanvas();
    Task LoadTutorial();
    /// Waits for the connection, posts a pending rating and sets the daily button.
    Task LoadServerData();
    /// A reward has been paid, so the daily button counts down again.
    void CollectDailyReward();

    // These only show a change that has been made. `from` is where the icons set out, and may be none.
    void AddGold(int count, Ref<Transform> from);
    void AddMoney(int count, Ref<Transform> from);
    void SpendGold(int price);
    void SpendMoney(int price);

private:
    /// One currency's part of the top bar.
    struct Purse {
        Ref<Text> label;
        Ref<Transform> point;
        Picture icon;
        Ref<AudioSource> sound;
        const int* balance;

        void Show(int amount) const;
    };

    void OnCreate() override;
    void Update() override;

    Purse Gold() const;
    Purse Money() const;
    void FadeLoadingScreen();
    void ShowArrival(const Purse& purse, int count, int icons, Ref<Transform> from);
    void FlyIcon(const Purse& purse, Vec3 start, Seconds delay);
    void ShowSpend(const Purse& purse, int price);
    void SetDayClock(std::chrono::sys_seconds now);
    /// Reads the server's clock until its day has turned, and then begins the new one.
    void StartNewDay();
    Task StartNewDayLater();

    Ref<AudioSource> aSCoin;
    Ref<AudioSource> aSMoney;
    Ref<Text> goldTmp;
    Ref<Text> moneyTmp;
    Ref<ExpiriencePanel> expPanel;
    Ref<DailyBtn> dailyBtn;
    Ref<RewardDailyWin> dailyWin;
    Ref<Transform> gPoint;
    Ref<Transform> mPoint;
    Picture goldIcon;
    Picture moneycon;
    Template<Image> flyingIcon;
    Template<LoadingUI> loading;

    Tween _twSpend;
    Vec2 fittedScreen;
};

}  // namespace tolvane
