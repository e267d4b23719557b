#pragma once

#include <map>

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/Window.h"
#include "game/versus/TolvaneUser.h"
#include "online/client/OnlineLeaderboard.h"

namespace tolvane {

class HistoryLine;
class UserLBPanel;

/// The window of the leaderboard and of the player's last fights.
class ListWindow final : public Window {
public:
    /// Whether the player's history differs from the one that this window last showed.
    static bool HasUnseenFights(const TolvaneUser& player);

    void Describe(Fields& fields) override;

    void GenerateLeaderBoard(int page);
    /// Turns a page back or on; 0 shows the first.
    void LastNextPage(int dir);
    void GenerateHistory();
    void Close();
    /// Posts the player's rating.
    void Post();

private:
    void OnCreate() override;

    void ShowList(bool withPages);
    void HideRows();
    void LoadPage(const std::shared_ptr<online::OnlineLeaderboard>& leaderboard, CancelToken wanted);
    void ShowPage(const online::OnlineLeaderboard& leaderboard);
    void ShowScore(int index, const online::OnlineScore& score);
    void LoadUsedData(int id, Ref<UserLBPanel> row);
    Task LoadInfo(int id, Ref<UserLBPanel> row);

    Ref<Widget> myRt;
    Template<UserLBPanel> mainUserPanel;
    Template<HistoryLine> mainHistoryPanel;
    Ref<Transform> rootTr;
    Ref<ScrollView> scrollView;
    Ref<Text> headerTmp;
    Ref<Text> pageTmp;
    Ref<Entity> pager;
    Ref<Entity> noFights;
    Ref<Entity> markHistory;  ///< On the button that opens the history.
    Color goodColor;
    Color badColor;
    Ref<Button> leaderboardBtn;
    Ref<Button> historyBtn;
    Ref<Button> previousBtn;
    Ref<Button> nextBtn;
    List<Ref<Button>> closeBtns;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;

    List<Ref<UserLBPanel>> activePanelsLB;  ///< The first is the player's own.
    List<Ref<HistoryLine>> activePanelsHistory;
    std::map<int, std::shared_ptr<TolvaneUser>> loadedUsers;  ///< Null while a record is loading.
    int curPage = 1;
    Tween resize;
    CancelSource pageRequest;  ///< Drops a page that arrives after the player has moved on.
};

}  // namespace tolvane
