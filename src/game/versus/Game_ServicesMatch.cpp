// The gateway's part in a match: finding an opponent, and settling the result.

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "game/versus/match/PvpLoaderUI.h"

namespace tolvane {
namespace {

using online::OnlineUser;
using User = std::shared_ptr<TolvaneUser>;

constexpr Seconds kRematchPause = 50s;
constexpr auto kBattleLoadDelay = 1000ms;
constexpr float kMostPointsPerMatch = 32.0f;
constexpr float kTenfoldOddsGap = 400.0f;  ///< The lead in rating that makes a win ten times as likely.
constexpr int kHighestRating = 10'000;
/// How long a refused result waits before it is sent again: longer than the service holds back a writer of
/// too many results.
constexpr auto kKeptResultPause = 10s;

std::vector<online::CustomDataCondition> RatingWithin(std::int64_t rating, int offset) {
    using enum online::CustomDataCondition::Operator;
    return {{TolvaneUser::kRatingKey, GreaterOrEqual, ToText(rating - offset)},
            {TolvaneUser::kRatingKey, LowerOrEqual, ToText(rating + offset)}};
}

/// The Elo rule: what the player gains, and the enemy loses.
float RatingChange(const TolvaneUser& player, const TolvaneUser& enemy, bool playerWin) {
    const float gap = static_cast<float>(enemy.rating()) - static_cast<float>(player.rating());
    const float expected = 1.0f / (1.0f + std::pow(10.0f, gap / kTenfoldOddsGap));
    return kMostPointsPerMatch * ((playerWin ? 1.0f : 0.0f) - expected);
}

void RecordFight(TolvaneUser& user, const TolvaneUser& other, float change) {
    user.SetRating(std::clamp(RoundToInt(static_cast<float>(user.rating()) + change), 0, kHighestRating));
    History history = user.fightsHistory();
    history.Add({.playerName = other.DisplayName(), .playerID = other.id, .score = RoundToInt(change)});
    user.SetFightsHistory(std::move(history));
}

bool SameFight(const Fight& one, const Fight& other) {
    return one.playerName == other.playerName && one.playerID == other.playerID && one.score == other.score;
}

/// Whether a write of the player's own result, whose answer was lost, got there after all: the history that
/// it wrote stands in the record, under the fights that came since, and the rating is what it wrote, moved by
/// those fights. A fight alone would not tell, as one opponent can take the same score twice.
bool AlreadyThere(const TolvaneUser& record, const KeptResult& result) {
    History written = History::Parse(result.history);
    if (written.fights.empty()) {
        written.fights.push_back(result.fight);
    }
    const History now = record.fightsHistory();
    const List<Fight>& fights = now.fights;
    for (int since = 0; since < fights.Count(); ++since) {
        const int compared = std::min(written.fights.Count(), fights.Count() - since);
        const bool same =
            std::ranges::equal(fights.begin() + since, fights.begin() + since + compared,
                               written.fights.begin(), written.fights.begin() + compared, SameFight);
        int rating = result.rating;
        for (int later = since - 1; later >= 0; --later) {
            rating = std::clamp(rating + fights[later].score, 0, kHighestRating);
        }
        // Each fight since may have been rounded apart from its score by a point.
        if (same && std::abs(record.rating() - rating) <= since) {
            return true;
        }
    }
    return false;
}

/// One result on its way to the server. It lives for as long as a request of its own is out.
struct Settlement : std::enable_shared_from_this<Settlement> {
    using Step = void (Settlement::*)();

    // Others may have fought either player since the records were read, so both are read again. A record
    // that cannot be read is settled as it was.
    void ReadEnemy() { Read(enemy, &Settlement::ReadPlayer); }
    void ReadPlayer() { Read(player, &Settlement::WriteEnemy); }

    void WriteEnemy() {
        const int playerWas = player->rating();
        const float change = RatingChange(*player, *enemy, playerWin);
        RecordFight(*enemy, *player, -change);
        RecordFight(*player, *enemy, change);
        const std::string service = OnlineLink::Client().serviceId();
        enemyResult = {.service = service,
                       .writer = player->id,
                       .id = enemy->id,
                       .rating = enemy->rating(),
                       .history = online::ToText(enemy->appCustomData.at(TolvaneUser::kHistoryKey))};
        playerResult = {.service = service,
                        .writer = player->id,
                        .id = player->id,
                        .rating = player->rating(),
                        .history = online::ToText(player->appCustomData.at(TolvaneUser::kHistoryKey)),
                        .ratingWas = playerWas,
                        .fight = player->fightsHistory().fights.front()};
        // The player's own result is written whatever becomes of the opponent's.
        Write(enemy, [](Settlement& self, bool success) {
            if (!success) {
                self.gateway->KeepResult(self.enemyResult);
            }
            self.WritePlayer();
        });
    }

    void WritePlayer() {
        Write(player, [](Settlement& self, bool success) {
            if (success) {
                self.Finish();
            } else {
                self.gateway->KeepResult(self.playerResult);
                online::Notify(self.owner, self.errorAction);
            }
        });
    }

    void Finish() {
        gateway->dirtyRank = true;
        online::Notify(owner, res, player->rating(), enemy->rating());
    }

    void Read(const User& user, Step next) {
        OnlineUser::Load(OnlineLink::Client(), user->id, gateway->Lifetime(),
                         [self = shared_from_this(), user, next](const std::shared_ptr<OnlineUser>& stored) {
                             if (stored) {
                                 user->FromUser(*stored);
                             }
                             (self.get()->*next)();
                         });
    }

    void Write(const User& user, void (*then)(Settlement& self, bool success)) {
        user->Save(
            OnlineLink::Client(), {TolvaneUser::kRatingKey, TolvaneUser::kHistoryKey}, gateway->Lifetime(),
            [self = shared_from_this(), then](bool success, const std::string&) { then(*self, success); });
    }

    Ref<Game_Services> gateway;
    User player;
    User enemy;
    bool playerWin = false;
    online::Owner owner;
    Game_Services::NewRatings res;
    std::function<void()> errorAction;
    KeptResult enemyResult;
    KeptResult playerResult;
};

}  // namespace

void Game_Services::SearchEnemy(const Object* owner, Result res, int offset) {
    // A search forgets the matches that the one before made, and with them the right to send a kept result
    // into one of those opponents' records: so that goes first.
    if (sendingKept && HasKeptResults(/*forOpponents=*/true)) {
        heldSearch = [this, owner, lifetime = owner->Lifetime(), res = std::move(res), offset]() mutable {
            if (!lifetime.lock()) {
                return;
            }
            if (LocalUser()) {
                SearchEnemy(owner, std::move(res), offset);
            } else {
                res(false);
            }
        };
        return;
    }
    const auto answered = [this, res = std::move(res)](const OnlineUser::List& users) {
        const User found = users.empty() ? nullptr : TolvaneUser::From(users.front());
        const bool hit = found && loaderUI && !FoughtRecently(*found);
        if (hit) {
            lastPlayersFight[ToText(found->id)] = static_cast<float>(Clock::Now());
            BeginMatch(found);
        }
        res(hit);
    };
    OnlineUser::Random(OnlineLink::Client(), RatingWithin(LocalUser()->rating(), offset), 1,
                       owner->Lifetime(), answered);
}

bool Game_Services::FoughtRecently(const TolvaneUser& enemy) const {
    const auto last = lastPlayersFight.find(ToText(enemy.id));
    return last != lastPlayersFight.end() && Clock::Now() - last->second < kRematchPause.count();
}

void Game_Services::Revenge(std::int64_t enemyID) {
    if (!LocalUser()) {
        return;
    }
    OnlineUser::Load(OnlineLink::Client(), enemyID, Lifetime(),
                     [this](const std::shared_ptr<OnlineUser>& user) {
                         if (user && user != LocalUser() && loaderUI) {
                             BeginMatch(TolvaneUser::From(user));
                         }
                     });
}

void Game_Services::BeginMatch(User enemy) {
    playerUser = LocalUser();
    playerData = playerUser->playerData();
    enemyrUser = std::move(enemy);
    enemyData = enemyrUser->playerData();
    const auto ready = [](bool go) {
        if (go) {
            GameData::init->LoadScene("PvP", kBattleLoadDelay);
        }
    };
    loaderUI->Activate(ready, playerUser, enemyrUser, false, true);
    // Otherwise the result screen would count every attack since the login as part of this match.
    OnlineUser::Load(OnlineLink::Client(), playerUser->id, Lifetime(), nullptr);
}

void Game_Services::MatchEnd(const Object* owner, NewRatings res, std::function<void()> errorAction,
                             bool playerWin) {
    if (!playerUser || !enemyrUser) {
        errorAction();
        return;
    }
    const auto settlement = std::make_shared<Settlement>();
    settlement->gateway = this;
    settlement->player = playerUser;
    settlement->enemy = enemyrUser;
    settlement->playerWin = playerWin;
    settlement->owner = owner->Lifetime();
    settlement->res = std::move(res);
    settlement->errorAction = std::move(errorAction);
    settlement->ReadEnemy();
}

void Game_Services::KeepResult(KeptResult result) {
    KeptResults kept = KeptResults::Load();
    kept.Add(std::move(result));
    kept.Store();
    StartSendingKept();
}

void Game_Services::StartSendingKept() {
    if (!sendingKept && HasKeptResults()) {
        sendingKept = true;
        RetryKeptResults();
    }
}

bool Game_Services::HasKeptResults(bool forOpponents) const {
    return std::ranges::any_of(KeptResults::Load().results, [this, forOpponents](const KeptResult& result) {
        return IsForThisAccount(result) && (!forOpponents || result.id != result.writer);
    });
}

void Game_Services::StopSendingKept() {
    sendingKept = false;
    if (heldSearch) {
        std::exchange(heldSearch, nullptr)();
    }
}

Task Game_Services::RetryKeptResults() {
    co_await Wait(kKeptResultPause);
    SendKeptResults();
}

bool Game_Services::IsForThisAccount(const KeptResult& result) const {
    const User user = LocalUser();
    return user && result.writer == user->id && result.service == OnlineLink::Client().serviceId();
}

/// The player's record is read first: that tells that the service answers again, and it is the record that
/// the player's own result goes into.
void Game_Services::SendKeptResults() {
    if (!HasKeptResults()) {
        StopSendingKept();
        return;
    }
    if (!connected) {
        RetryKeptResults();
        return;
    }
    OnlineUser::Load(OnlineLink::Client(), LocalUser()->id, Lifetime(),
                     [this](const std::shared_ptr<OnlineUser>& user) {
                         if (user) {
                             SendKeptResult();
                         } else {
                             RetryKeptResults();
                         }
                     });
}

/// Each result leaves the list before it is sent, so that it is sent once more and no more.
void Game_Services::SendKeptResult() {
    KeptResults kept = KeptResults::Load();
    const auto next =
        std::ranges::find_if(kept.results, [this](const auto& r) { return IsForThisAccount(r); });
    const User user = LocalUser();
    if (next == kept.results.end() || !user) {
        StopSendingKept();
        return;
    }
    const KeptResult result = *next;
    kept.results.erase(next);
    kept.Store();
    const bool own = result.id == result.writer;
    const auto sent = [this, own](bool success, const std::string& error) {
        if (!success) {
            Log::Error("A match result was refused again: ", error);
        } else if (own) {
            dirtyRank = true;
            UpdatePlayerRank();
        }
        SendKeptResult();
    };
    if (!own) {
        const auto record = std::make_shared<TolvaneUser>();
        record->id = result.id;
        record->SetRating(result.rating);
        record->appCustomData[TolvaneUser::kHistoryKey] = result.history;
        record->Save(OnlineLink::Client(), {TolvaneUser::kRatingKey, TolvaneUser::kHistoryKey}, Lifetime(),
                     sent);
        return;
    }
    // The write that was thought lost may have got there after all.
    if (AlreadyThere(*user, result)) {
        SendKeptResult();
        return;
    }
    History history = user->fightsHistory();
    // Fights against the player's base since then stay, and this one comes on top of them.
    user->SetRating(std::clamp(user->rating() + result.rating - result.ratingWas, 0, kHighestRating));
    history.Add(result.fight);
    user->SetFightsHistory(std::move(history));
    user->Save(OnlineLink::Client(), {TolvaneUser::kRatingKey, TolvaneUser::kHistoryKey}, Lifetime(), sent);
}

}  // namespace tolvane
