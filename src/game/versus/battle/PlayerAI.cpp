/*
 * Runs the fighter as several coroutines that share one agent and a few flags. Attack is the main
 * loop: Search moves him about until there is a target, and ThrowWhatIsReady then throws each
 * grenade that has reloaded. Grenade events start CheckGranade, and hits and stuns arrive through
 * GetDmg and Stun, all of them beside the main loop. The flags stunned and avaide hold parts of
 * that loop back while something else steers him, and usedDef decides whether a hit goes to a
 * cover or to him. LoadPlayerAI sets the health and the battle's logic before it starts the loop.
 */
#include "game/versus/battle/PlayerAI.h"

#include <ranges>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/ItemSO.h"
#include "game/core/player/Granade.h"
#include "game/core/player/Player.h"
#include "game/versus/battle/BaseBuilding.h"
#include "game/versus/battle/PvpGameLogic.h"

namespace tolvane {
namespace {

const RegisterComponents<PlayerAI> registered;

/// A wait of a whole number of milliseconds, from `least` up to but without `limit`.
struct Pause {
    std::chrono::milliseconds Draw() const { return std::chrono::milliseconds(Random().Range(least, limit)); }

    int least;
    int limit;
};

constexpr Pause kBeat{100, 200};
constexpr Pause kLookAround{100, 300};
constexpr Pause kAim{1000, 2000};
constexpr Pause kBreather{500, 1000};

constexpr Animator::Key kForwardKey = "Forward";
constexpr float kSlowestRun = 0.2f;
constexpr float kSquaredUp = -1.0f;

// Grenades.
constexpr int kGrenadeSlots = 3;
constexpr int kDefaultGrandeID = 0;
constexpr Vec3 kInHandAngles{90.0f, 0.0f, 0.0f};
constexpr float kElevation = 55.0f;
constexpr float kLeastScatter = 0.2f;
constexpr float kMostScatter = 1.0f;
constexpr float kNearestThrow = 2.0f;
constexpr auto kTurnTime = 0.3s;

// Moves.
constexpr float kRetreatHealth = 0.25f;
constexpr float kApproachGap = 5.0f;
constexpr float kShortestWander = 3.5f;
constexpr float kLongestWander = 7.0f;
constexpr float kReelDistance = 30.0f;
constexpr float kReactionMsPerUnit = 100.0f;
constexpr Vec3 kKneeHeight{0.0f, 0.3f, 0.0f};

// Walking.
constexpr float kMeshSearch = 10.0f;
constexpr auto kWalkPollPeriod = 100ms;
constexpr double kPatience = 3.0;  ///< Seconds without progress, after which he gives a walk up.
constexpr float kLeastProgress = 0.25f;

Vec3 ScatterAround(Vec3 point) {
    // The direction is not brought to length 1, so the offset can be smaller than kLeastScatter: a
    // length of 0.5 times a factor of 0.8 lands 0.4 off. It stays within 1 unit.
    const Vec3 direction = Random().InsideUnitSphere().Flat();
    return point + direction * Random().Range(kLeastScatter, kMostScatter);
}

}  // namespace

void PlayerAI::Describe(Fields& fields) {
    Grenadier::Describe(fields);
    fields.Optional("distance", distance);
    fields.Required("myWeapons", myWeapons);
    fields.Required("myCollider", myCollider);
    fields.Optional("fleeDistance", fleeDistance);
    fields.Optional("reactionTime", reactionTime);
}

void PlayerAI::OnCreate() {
    GameLogic::init->e_granadeDrop.Subscribe(
        this, [this](float d, Vec3 pos, float range) { CheckGranade(d, pos, range, DestroyToken()); });
}

void PlayerAI::Update() {
    anim->SetFloat(kForwardKey, agent->Velocity().Length() > kSlowestRun ? Pace() : kSquaredUp);
}

void PlayerAI::LoadPlayerAI(const NetworkData& data, Ref<PvpGameLogic> pvp) {
    gameLogic = pvp;
    hp = maxHp = kHitPoints;
    Log::Error(ToJson(data));
    // Not awaited: it resumes a frame later, and until it has filled myTimers the loop in
    // ThrowWhatIsReady has nothing to go through.
    UpdateGranade(data.eI);
    Attack(cts.Renew());
}

Task PlayerAI::UpdateGranade(List<int> equipment) {
    co_await NextFrame();
    if (equipment.empty()) {
        equipment.push_back(kDefaultGrandeID);
    }
    List<Ref<Granade>> kept;
    for (const int id : equipment | std::views::take(kGrenadeSlots)) {
        // An id without a model is skipped, and one equipped twice is kept twice, each with its
        // own timer.
        const auto model = std::ranges::find(myWeapons, id, [](Ref<Granade> held) { return held->grandeID; });
        if (model != myWeapons.end()) {
            kept.push_back(*model);
        }
    }
    for (int i = 0; i < myWeapons.Count(); ++i) {
        if (kept.Contains(myWeapons[i])) {
            myWeapons[i]->transform->SetLocalPose(kZero, Quat::Euler(kInHandAngles));
            myWeapons[i]->entity->SetActive(i == 0);
        } else {
            myWeapons[i]->DeleteObj();
        }
    }
    myWeapons = std::move(kept);
    // Counted from 0 on the game's clock: a grenade that reloads in 5 seconds is first ready once
    // the clock has passed 5.
    myTimers.assign(myWeapons.size(), 0.0);
}

Task PlayerAI::Attack(CancelToken token) {
    while (IsAlive()) {
        target = gameLogic->GetTarget(*this);
        while (!target) {
            co_await Search(token);
        }
        co_await Wait(kBeat.Draw(), token);
        co_await ThrowWhatIsReady(token);
    }
}

Task PlayerAI::Search(CancelToken token) {
    co_await Wait(kLookAround.Draw(), token);
    // A stun or a dodge is steering the agent now, and a new move would overwrite its destination.
    while (stunned || avaide) {
        co_await Wait(kBeat.Draw(), token);
    }
    target = gameLogic->GetTarget(*this);
    const Move move = DrawMove();
    LeaveCover();
    co_await MakeMove(move, token);
}

PlayerAI::Move PlayerAI::DrawMove() const {
    // With 200 health, retreat joins the draw below 50. This relies on retreat being the last
    // value of Move: the draw is 0 to 3 with it and 0 to 2 without.
    const Move last = hp < maxHp * kRetreatHealth ? Move::retreat : Move::cover;
    const auto move = static_cast<Move>(Random().Range(0, static_cast<int>(last) + 1));
    return move == Move::retreat && !baseB ? Move::wander : move;
}

Task PlayerAI::MakeMove(Move move, CancelToken token) {
    switch (move) {
        case Move::approach:
            if (!target) {
                // Not awaited, unlike the other walks, so that he looks for targets again while he
                // is still on the way.
                GoTo(ApproachPoint(), token);
                co_await Wait(kBeat.Draw(), token);
            }
            break;
        case Move::wander: co_await GoTo(WanderPoint(), token); break;
        case Move::cover: co_await FindDef(token); break;
        case Move::retreat: co_await GoTo(baseB->transform->Position(), token); break;
    }
}

Vec3 PlayerAI::ApproachPoint() const {
    const Vec3 rival = GameLogic::init->player->transform->Position();
    // On the line to the player, 5 units short of him: from 0 towards 20 he goes to 15, and from
    // 18 he backs off to 15.
    return rival - (rival - transform->Position()).Normalized() * kApproachGap;
}

Vec3 PlayerAI::WanderPoint() const {
    const Vec3 direction = Random().InsideUnitSphere();
    return transform->Position() + direction * Random().Range(kShortestWander, kLongestWander);
}

Task PlayerAI::ThrowWhatIsReady(CancelToken token) {
    for (int i = 0; i < myTimers.Count(); ++i) {
        if (Clock::Now() - myTimers[i] <= myWeapons[i]->dataSO->reloadTime) {
            continue;
        }
        if (!LivingTransformOf(target)) {
            break;
        }
        co_await Throw(myWeapons[i]->grandeID, target, token);
        // The reload counts from the end of Throw, aiming included, and starts even if the foe
        // died before anything was thrown.
        myTimers[i] = Clock::Now();
    }
}

Task PlayerAI::Throw(int id, Ref<ITarget> foe, CancelToken token) {
    Log::Error("Trow Granade AI");
    co_await Wait(kAim.Draw(), token);
    while (stunned) {
        co_await Wait(kBeat.Draw(), token);
    }
    while (const Ref<Transform> place = LivingTransformOf(foe)) {
        const Vec3 aim = ScatterAround(place->Position());
        // A point less than 2 units from himself is not used; he pauses and draws another while
        // the foe lives.
        const bool clearOfHimself = DistanceTo(aim) >= kNearestThrow;
        if (clearOfHimself) {
            TurnAndRelease(id, place->Position(), aim);
        }
        co_await Wait(kBreather.Draw(), token);
        if (clearOfHimself) {
            break;
        }
    }
}

void PlayerAI::TurnAndRelease(int id, Vec3 facing, Vec3 aim) {
    Animate(transform).Face(facing, kTurnTime).OnComplete([this, id, aim] {
        ThrowAt(aim, {.grandeID = id, .elevation = kElevation});
    });
}

bool PlayerAI::GetDmg(float amount, Vec3 /*pos*/) {
    if (!IsAlive()) {
        return false;
    }
    // The cover takes the whole hit. When HitCover returns true he gives the cover up and goes for
    // another, if one is free.
    if (Shelters(usedDef)) {
        if (HitCover(*usedDef, amount)) {
            InDef(false);
        }
        return false;
    }
    LeaveCover();
    if (Wound(amount)) {
        agent->SetEnabled(false);  // Or a dodge that is under way would drag his body along.
        return true;
    }
    Flinch();
    FindDef(cts.Token());
    return false;
}

void PlayerAI::InDef(bool value) {
    Crouch(value);
    usedDef = nullptr;
    if (!value) {
        FindDef(cts.Token());
    }
}

void PlayerAI::LeaveCover() {
    Crouch(false);
    usedDef = nullptr;
}

Task PlayerAI::FindDef(CancelToken token) {
    const auto isFree = [](Ref<Defensive> cover) { return Shelters(cover) && !cover->busy; };
    const auto free = std::ranges::find_if(myDefs, isFree);
    if (free != myDefs.end()) {
        co_await GoDef(*free, token);
    }
}

Task PlayerAI::GoDef(Ref<Defensive> def, CancelToken token) {
    const Vec3 spot = def->hpSteps->transform->Position();
    co_await WalkTo(spot, WhenStunned::reel, token);
    // WalkTo also ends when he gives up, and the cover may have fallen meanwhile, so both are
    // checked before he settles in.
    if (HasReached(spot) && Shelters(def)) {
        Crouch(true);
        def->NPCUse();
        usedDef = def;
    }
}

Task PlayerAI::GoTo(Vec3 pos, CancelToken token) {
    const std::optional<Vec3> point = NavMesh::Sample(pos, kMeshSearch);
    if (point) {
        co_await WalkTo(*point, WhenStunned::stand, token);
    }
}

Task PlayerAI::WalkTo(Vec3 point, WhenStunned whenStunned, CancelToken token) {
    agent->SetDestination(point);
    co_await NextFrame(token);
    float nearest = kInfinity;
    double deadline = 0.0;
    while (!HasReached(point)) {
        // The first pass always counts as progress because nearest starts at infinity, and that
        // sets the deadline. From a nearest of 8, reaching 7.8 is not enough, while 7.7 allows 3
        // more seconds. A stun uses up no patience.
        if (stunned || DistanceTo(point) < nearest - kLeastProgress) {
            nearest = DistanceTo(point);
            deadline = Clock::Now() + kPatience;
        } else if (Clock::Now() > deadline) {
            break;
        }
        if (stunned && whenStunned == WhenStunned::stand) {
            co_await StandStunned(token);
            // The stun may have carried him further off, so progress is measured afresh.
            nearest = kInfinity;
        }
        co_await Wait(kWalkPollPeriod, token);
    }
}

Task PlayerAI::StandStunned(CancelToken token) {
    while (stunned) {
        agent->isStopped = true;
        co_await Wait(kBeat.Draw(), token);
    }
    agent->isStopped = false;
}

void PlayerAI::Stun(Vec3 /*pos*/, float shockTime) {
    stunned = true;
    const Vec3 point = transform->Position() + Random().InsideUnitSphere().Flat() * kReelDistance;
    agent->SetDestination(NavMesh::Sample(point, kMeshSearch) ? point : transform->Position());
    Restore(shockTime);
}

Task PlayerAI::Restore(float shockTime) {
    co_await Wait(WholeMs(shockTime));
    stunned = false;
}

Task PlayerAI::CheckGranade(float d, Vec3 pos, float range, CancelToken token) {
    if (Shelters(usedDef)) {
        co_return;
    }
    // Set before the wait, so Search holds back during the reaction as well as the dodge.
    avaide = true;
    // A grenade flying 10 units gives him a reaction of 750 to 2000 ms with the default
    // reactionTime.
    const std::chrono::milliseconds reaction(
        TruncateToInt(range * Random().Range(reactionTime.x, reactionTime.y) * kReactionMsPerUnit));
    Log::Error("----------CheckGranade--------------/nRection: ", reaction.count());
    co_await Wait(reaction, token);
    Log::Error("Pass Reaction");
    if (DistanceTo(pos) < d) {
        co_await Dodge(pos, token);
    }
    avaide = false;
}

Task PlayerAI::Dodge(Vec3 pos, CancelToken token) {
    co_await FindDef(token);
    if (Shelters(usedDef)) {
        co_return;
    }
    // With the grenade at 3, himself at 5 and a draw of 4, he runs to 9.
    const Vec3 away = (transform->Position() - pos).Flat().Normalized();
    const Vec3 destination = transform->Position() + away * Random().Range(fleeDistance.x, fleeDistance.y);
    if (!CheckObstacleInPath(destination)) {
        co_await GoTo(destination, token);
    }
}

bool PlayerAI::CheckObstacleInPath(Vec3 destination) const {
    List<Vec3> corners;
    // No route also gives false, so false does not prove that the spot can be reached.
    if (!NavMesh::CalculatePath(transform->Position(), destination, NavMesh::kAllAreas, corners)) {
        Log::Error("return false");
        return false;
    }
    for (int i = 1; i < corners.Count(); ++i) {
        // Each leg is tested a little above the ground, which keeps the line from running along
        // the floor itself.
        if (Physics::Linecast(corners[i - 1] + kKneeHeight, corners[i] + kKneeHeight)) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvane
