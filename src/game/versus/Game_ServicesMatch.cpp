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

/// One result on its way to the server. It lives for as long as a request of its own is out.
struct Settlement : std::enable_shared_from_this<Settlement> {
    using Step = void (Settlement::*)();

    // Others may have fought either player since the records were read, so both are read again.
    void ReadEnemy() { Read(enemy, &Settlement::ReadPlayer); }
    void ReadPlayer() { Read(player, &Settlement::WriteEnemy); }

    void WriteEnemy() {
        const float change = RatingChange(*player, *enemy, playerWin);
        RecordFight(*enemy, *player, -change);
        RecordFight(*player, *enemy, change);
        Write(enemy, &Settlement::WritePlayer);
    }

    void WritePlayer() { Write(player, &Settlement::Finish); }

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
                             self->GoOn(stored != nullptr, next);
                         });
    }

    void Write(const User& user, Step next) {
        user->Save(OnlineLink::Client(), {TolvaneUser::kRatingKey, TolvaneUser::kHistoryKey},
                   gateway->Lifetime(), [self = shared_from_this(), next](bool success, const std::string&) {
                       self->GoOn(success, next);
                   });
    }

    void GoOn(bool success, Step next) {
        if (success) {
            (this->*next)();
        } else {
            online::Notify(owner, errorAction);
        }
    }

    Ref<Game_Services> gateway;
    User player;
    User enemy;
    bool playerWin = false;
    online::Owner owner;
    Game_Services::NewRatings res;
    std::function<void()> errorAction;
};

}  // namespace

void Game_Services::SearchEnemy(const Object* owner, Result res, int offset) {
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

}  // namespace tolvane
