/*
 * Runs the search for an opponent behind one button that alternates between play and cancel. A
 * click renews the token and enters StartSearch, which sends its queries through Ask while Timer
 * counts the seconds on the panel. Cancelling the token is the common way out, whether after a
 * hit, a click on cancel or the end of the loop.
 */
#include "game/versus/match/SearchingPanelUI.h"

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/base/BaseWindow.h"

namespace tolvane {
namespace {

const RegisterComponents<SearchingPanelUI> registered;

constexpr int kFirstOffset = 20;  ///< Rating points to either side.
constexpr int kOffsetStep = 50;
constexpr auto kQueryPause = 2000ms;

}  // namespace

/// Shared with the query that is out, whose answer may come after the search has been cancelled.
struct SearchingPanelUI::Search {
    int offset = kFirstOffset;
    bool found = false;
    bool waiting = false;
};

void SearchingPanelUI::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("btnTmp", btnTmp);
    fields.Required("infoTmp", infoTmp);
    fields.Required("infoPanel", infoPanel);
    fields.Required("cancelLook", cancelLook);
}

void SearchingPanelUI::Activate(Ref<BaseWindow> bW) {
    _baseWindow = bW;
    SwitchMode(true);
}

void SearchingPanelUI::SwitchMode(bool play) {
    infoPanel->SetActive(false);
    cancelLook->SetActive(!play);
    btnTmp->Set(Localize(play ? "play" : "cancel"));
    if (play) {
        button->e_click.Replace(this, [this] { StartSearch(_cancellationTokenSource.Renew()); });
    } else {
        button->e_click.Replace(this, [this] { _cancellationTokenSource.Cancel(); });
    }
}

Task SearchingPanelUI::StartSearch(CancelToken token) {
    _baseWindow->searching = true;
    _baseWindow->SaveBase();
    SwitchMode(false);
    Timer(token);

    // These waits take no token: the panel has to be put back, and an answer may still be on its way.
    const auto search = std::make_shared<Search>();
    // A cancel within these first two seconds means that no query is sent.
    co_await Wait(kQueryPause);
    while (!token.IsCancelled() && Game_Services::LocalUser()) {
        Ask(search);
        co_await Wait(kQueryPause);
        // An answer slower than the pause holds the next query back, so one search never has two
        // out at once.
        while (search->waiting && !token.IsCancelled()) {
            co_await NextFrame();
        }
    }
    _baseWindow->searching = false;
    // Stops the timer too when the loop ended for want of a local user.
    _cancellationTokenSource.Cancel();
    if (!search->found) {
        SwitchMode(true);
    }
}

void SearchingPanelUI::Ask(const std::shared_ptr<Search>& search) {
    const auto answered = [this, search](bool hit) {
        search->waiting = false;
        search->found = hit;
        if (hit) {
            _baseWindow->searching = false;
            _cancellationTokenSource.Cancel();
            button->e_click.Clear();
        } else {
            // Successive misses ask for 20, 70, then 120 points to either side.
            search->offset += kOffsetStep;
        }
    };
    // Set before the call, so that an answer given during it isn't overwritten and waited for
    // forever.
    search->waiting = true;
    GameData::init->gameServices->SearchEnemy(this, answered, search->offset);
}

Task SearchingPanelUI::Timer(CancelToken token) {
    // Has no end of its own: it stops when the token is cancelled during the wait.
    for (int seconds = 1;; ++seconds) {
        co_await Wait(1s, token);
        infoPanel->SetActive(true);
        infoTmp->Set(Concat(Localize("searching"), "<br>", Settings::TimerFormat(seconds)));
    }
}

}  // namespace tolvane
