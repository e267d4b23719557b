/*
 * Shows either a leaderboard page or the fight history in one window, reusing rows that are hidden
 * rather than destroyed. A page takes two requests in a row, first the board and then its scores,
 * and the token from pageRequest decides whether the answer may still be drawn. The user records
 * behind the rows load separately and are kept by id in loadedUsers, so a row first shows its
 * score and later its name and picture. Closing, or opening the history, cancels the page that is
 * under way.
 */
#include "game/versus/lists/ListWindow.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "game/versus/lists/HistoryLine.h"
#include "game/versus/lists/UserLBPanel.h"

namespace tolvane {
namespace {

using online::OnlineLeaderboard;

const RegisterComponents<ListWindow> registered;

constexpr std::string_view kSeenHistoryKey = "history";
constexpr int kPageLength = 20;
constexpr int kLastPage = 10;
constexpr float kFoldedHeight = 400.0f;
constexpr float kOpenHeight = 1400.0f;
constexpr auto kResizeTime = 0.3s;
constexpr auto kRecordPollTime = 400ms;

Game_Services& Gateway() {
    return *GameData::init->gameServices;
}

// The size of the history's JSON form stands for its state. HasUnseenFights tests it for being
// different, not larger, so a history that has shrunk counts as unseen too.
int HistoryLength(const TolvaneUser& player) {
    return static_cast<int>(ToJson(player.fightsHistory()).size());
}

/// The row at this index, made now if it is the first that the list lacks.
template <class Row>
Ref<Row> RowAt(int index, List<Ref<Row>>& rows, const Template<Row>& original, Ref<Transform> parent) {
    // At most one row is added, so a caller has to ask for indexes in order from 0, without gaps.
    if (!rows.HasIndex(index)) {
        rows.push_back(original.Spawn(parent));
    }
    return rows[index];
}

template <class Row>
void Hide(const List<Ref<Row>>& rows) {
    for (const Ref<Row>& row : rows) {
        row->entity->SetActive(false);
    }
}

}  // namespace

void ListWindow::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("myRt", myRt);
    fields.Required("mainUserPanel", mainUserPanel);
    fields.Required("mainHistoryPanel", mainHistoryPanel);
    fields.Required("rootTr", rootTr);
    fields.Required("scrollView", scrollView);
    fields.Required("headerTmp", headerTmp);
    fields.Required("pageTmp", pageTmp);
    fields.Required("pager", pager);
    fields.Required("noFights", noFights);
    fields.Required("markHistory", markHistory);
    fields.Required("goodColor", goodColor);
    fields.Required("badColor", badColor);
    fields.Required("leaderboardBtn", leaderboardBtn);
    fields.Required("historyBtn", historyBtn);
    fields.Required("previousBtn", previousBtn);
    fields.Required("nextBtn", nextBtn);
    fields.Required("closeBtns", closeBtns);
    fields.Optional("openSound", openSound);
    fields.Optional("closeSound", closeSound);
}

void ListWindow::OnCreate() {
    leaderboardBtn->e_click.Subscribe(this, [this] {
        Post();
        LastNextPage(0);
    });
    historyBtn->e_click.Subscribe(this, &ListWindow::GenerateHistory);
    previousBtn->e_click.Subscribe(this, [this] { LastNextPage(-1); });
    nextBtn->e_click.Subscribe(this, [this] { LastNextPage(1); });
    for (const Ref<Button>& button : closeBtns) {
        button->e_click.Subscribe(this, &ListWindow::Close);
    }
    Window::OnCreate();
}

void ListWindow::ShowList(bool withPages) {
    // Turning a page or switching lists comes through here with the window already open, and then
    // makes no sound.
    if (!entity->IsActiveSelf()) {
        Audio::Play(openSound);
    }
    entity->SetActive(true);
    GameData::init->blockMap = true;
    headerTmp->Set("");
    pager->SetActive(withPages);
    noFights->SetActive(false);
    // A closing animation may still be running, and its completion would hide the window that is
    // now being opened.
    resize.Kill();
    myRt->SetOwnSize({myRt->OwnSize().x, kFoldedHeight});
    resize = Animate(myRt).OwnSize({myRt->OwnSize().x, kOpenHeight}, kResizeTime).Ease(Ease::OutBack);
}

void ListWindow::Close() {
    pageRequest.Cancel();
    Audio::Play(closeSound);
    resize.Kill();
    resize = Animate(myRt).OwnSize({myRt->OwnSize().x, kFoldedHeight}, kResizeTime).Ease(Ease::InBack);
    // The rows stay visible and the map stays blocked until the window has finished folding.
    resize.OnComplete([this] {
        HideRows();
        GameData::init->blockMap = false;
        entity->SetActive(false);
    });
}

void ListWindow::HideRows() {
    Hide(activePanelsLB);
    Hide(activePanelsHistory);
    scrollView->SetPosition(1.0f);
}

void ListWindow::Post() {
    Gateway().UpdatePlayerRank();
}

void ListWindow::LastNextPage(int dir) {
    if (dir == 0) {
        Log::Error("GenerateLeaderBoard");
        GenerateLeaderBoard(1);
    } else if (dir < 0 && curPage > 1) {
        GenerateLeaderBoard(curPage - 1);
    } else if (dir > 0 && curPage < kLastPage) {
        GenerateLeaderBoard(curPage + 1);
    }
}

void ListWindow::GenerateLeaderBoard(int page) {
    ShowList(true);
    curPage = page;
    pageTmp->Set(Localize("leaderboardPage", page));
    previousBtn->interactable = page > 1;
    // Stays off until ShowPage has seen whether the page is full.
    nextBtn->interactable = false;
    const auto loaded = [this, wanted = pageRequest.Renew()](const std::shared_ptr<OnlineLeaderboard>& board,
                                                             const std::string& error) {
        if (board) {
            LoadPage(board, wanted);
        } else {
            Log::Error("Failed: ", error);
        }
    };
    OnlineLeaderboard::Load(OnlineLink::Client(), Gateway().lbName, Lifetime(), loaded);
}

void ListWindow::LoadPage(const std::shared_ptr<OnlineLeaderboard>& leaderboard, CancelToken wanted) {
    leaderboard->timeScope = OnlineLeaderboard::TimeScope::AllTime;
    // Page 3 asks for places 41 to 60. If curPage has changed since the request, the token has
    // been cancelled too, and the answer is dropped below.
    leaderboard->range = {.first = (curPage - 1) * kPageLength + 1, .last = curPage * kPageLength};
    leaderboard->LoadScores(OnlineLink::Client(), Lifetime(), [this, leaderboard, wanted](bool success) {
        if (success && !wanted.IsCancelled()) {
            ShowPage(*leaderboard);
        }
    });
}

void ListWindow::ShowPage(const OnlineLeaderboard& leaderboard) {
    // An empty later page leaves the rows alone, and the next button stays off as
    // GenerateLeaderBoard left it. An empty first page goes on, to show the player's own row.
    if (leaderboard.scores.empty() && curPage > 1) {
        Log::Error("Empty");
        return;
    }
    HideRows();
    int row = 0;
    // The player's own score always takes row 0, so a full page fills 21 rows, and the player can
    // appear again among them.
    ShowScore(row++, leaderboard.localUserScore);
    for (const online::OnlineScore& score : leaderboard.scores) {
        ShowScore(row++, score);
    }
    // The title comes from the server, which may know of texts that this game does not.
    headerTmp->SetPlain(HasText(leaderboard.title) ? Localize(leaderboard.title) : leaderboard.title);
    // A full page of 20 is taken as a sign that another may follow.
    nextBtn->interactable = curPage < kLastPage && std::ssize(leaderboard.scores) >= kPageLength;
}

void ListWindow::ShowScore(int index, const online::OnlineScore& score) {
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    const Ref<UserLBPanel> row = RowAt(index, activePanelsLB, mainUserPanel, rootTr);
    row->ShowScore(score, index == 0 || (player && score.userId == ToText(player->id)));
    const int id = GameData::IntParseFast(score.userId);
    // An id counts as present even while its record is still null. When the player is also on the
    // page, row 0 starts the load and the second row waits for it in LoadInfo.
    if (loadedUsers.contains(id)) {
        LoadInfo(id, row);
    } else {
        LoadUsedData(id, row);
    }
}

void ListWindow::LoadUsedData(int id, Ref<UserLBPanel> row) {
    // The empty entry has to be there before the request goes out, or a second row with the same
    // id would send another.
    loadedUsers[id] = nullptr;
    const auto loaded = [this, id, row](const std::shared_ptr<online::OnlineUser>& user) {
        if (user) {
            loadedUsers[id] = TolvaneUser::From(user);
            row->ShowUser(*loadedUsers[id]);
        } else {
            // Removing the entry ends the wait of the rows in LoadInfo and lets the next ShowScore
            // for this id try again.
            loadedUsers.erase(id);
        }
        Log::Error("Success: ", user != nullptr);
    };
    online::OnlineUser::Load(OnlineLink::Client(), id, Lifetime(), loaded);
}

// Looks at the entry every 400 ms until it is filled or removed. A record that is already loaded
// is shown on the first pass, without waiting.
Task ListWindow::LoadInfo(int id, Ref<UserLBPanel> row) {
    while (loadedUsers.contains(id)) {
        if (loadedUsers[id]) {
            row->ShowUser(*loadedUsers[id]);
            co_return;
        }
        co_await Wait(kRecordPollTime);
    }
}

void ListWindow::GenerateHistory() {
    ShowList(false);
    // Without this, a leaderboard page that arrives late would be drawn over the history.
    pageRequest.Cancel();
    HideRows();
    headerTmp->Set(Localize("battleH"));
    const std::shared_ptr<TolvaneUser> player = Gateway().playerUser;
    if (!player) {
        return;
    }
    // Opening the history is what marks it as seen; without a loaded player the stored value and
    // the mark stay as they were.
    Platform::Prefs().SetInt(kSeenHistoryKey, HistoryLength(*player));
    markHistory->SetActive(false);

    const List<Fight>& fights = player->fightsHistory().fights;
    for (int i = 0; i < fights.Count(); ++i) {
        RowAt(i, activePanelsHistory, mainHistoryPanel, rootTr)
            ->Show(fights[i], fights[i].score > 0 ? goodColor : badColor);
    }
    noFights->SetActive(fights.empty());
}

bool ListWindow::HasUnseenFights(const TolvaneUser& player) {
    return Platform::Prefs().GetInt(kSeenHistoryKey, 0) != HistoryLength(player);
}

}  // namespace tolvane
