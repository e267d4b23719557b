/*
 * Leads the player through the stages in their enum order. OnStart finds the player and the goals
 * and starts TutorialChecker, a coroutine that looks at the stage once a frame: it begins a stage
 * that is new, redraws the guide line as the player moves, and steps on when IsStageDone holds.
 * After the farewell, Close slides the dialog out and destroys the entity. A content check tests
 * that scenes with a training zone hold the goals that the stages rely on.
 */
#include "game/ui/battle/tutorial/Tutorial.h"

#include "engine/audio/Audio.h"
#include "engine/scene/EntityBuilder.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/SkillBox.h"
#include "game/world/allies/NPCZone.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/Destroyable.h"
#include "game/world/zones/EnemyZone.h"

namespace tolvane {
namespace {

const RegisterComponents<Tutorial> registered;

struct Dialog {
    std::string_view key;
    float y;  ///< From the top of the canvas.
};

/// By stage.
constexpr std::array<Dialog, 9> kDialogs{{
    {"tut_1", -1000.0f},
    {"tut_2", -750.0f},
    {"tut_8", -750.0f},
    {"tut_3", -530.0f},
    {"tut_4", -250.0f},
    {"tut_5", -1000.0f},
    {"tut_9", -500.0f},
    {"tut_10", -500.0f},
    {"tut_6", -550.0f},
}};

constexpr std::string_view colorRed = "<color=#CF4534>";
constexpr std::string_view colorEnd = "</color>";

constexpr float kWideAspect = 0.67f;
constexpr float kWideCanvas = 2000.0f;
constexpr float kNarrowCanvas = 1400.0f;
// The skill choice is the one window that the dialog has to be read over.
constexpr int kOverWindows = 1;
constexpr int kUnderWindows = -1;
constexpr auto kSlideTime = 500ms;
constexpr auto kFarewellTime = 3s;
constexpr float kScreensToSlideOut = 1.5f;

constexpr float kGoalRange = 100.0f;
constexpr float kSoldierRange = 75.0f;
constexpr float kFirstWalk = 5.0f;
constexpr float kRedrawDistance = 2.0f;

/// The scene's first when none is within range.
template <class Goal>
Ref<Goal> FindNearest(Vec3 position) {
    const List<Ref<Goal>> all = World::FindAll<Goal>();
    Ref<Goal> nearest = all.empty() ? nullptr : all.front();
    // Starting from the range means that only a goal nearer than 100 can replace the first in the
    // list. With goals at 150, 80 and 60, the choice moves from the first to the second and then
    // to the third.
    float best = kGoalRange;
    for (const Ref<Goal>& candidate : all) {
        if (const float gap = Distance(candidate->transform->Position(), position); gap < best) {
            best = gap;
            nearest = candidate;
        }
    }
    return nearest;
}

// A ColliderLR on its own entity singles out the destructible that the tutorial uses.
bool IsMarked(const Ref<Destroyable>& destructible) {
    return static_cast<bool>(destructible->entity->Get<ColliderLR>());
}

// A null reference counts as dead, so callers need not test for it first.
bool IsAlive(const Ref<EnemySoldier>& soldier) {
    return soldier && soldier->hp > 0.0f;
}

void CheckGoals(const std::string& scene) {
    const std::string path = Concat("scenes/", scene, ".yaml");
    Entity& root = EntityBuilder(Content::File(path)).Finish();
    const auto isTraining = [](const Ref<EnemyZone>& zone) {
        return zone->myZone == EnemyZone::ZoneType::trening;
    };
    const bool teaches = std::ranges::any_of(root.GetAllInChildren<EnemyZone>(), isTraining);
    // Being present is enough, since FindNearest falls back to the first of a kind however far
    // away it is.
    const bool hasGoals = root.GetInChildren<SkillBox>() && root.GetInChildren<Defensive>() &&
                          root.GetInChildren<EnemySoldier>() && root.GetInChildren<NPCZone>() &&
                          std::ranges::any_of(root.GetAllInChildren<Destroyable>(), IsMarked);
    // The trial scene is removed before the verdict, so a throw leaves none of its entities behind
    // for the next check.
    root.Destroy();
    World::Current().DestroyDoomed();
    if (teaches && !hasGoals) {
        throw ContentError(path +
                           ":1: a level with a training zone needs a skill box, a cover, a soldier, "
                           "captives and a destructible with a ColliderLR");
    }
}

const ContentCheck check([] { ContentCheck::Each(Content::Names("scenes"), CheckGoals); });

}  // namespace

void Tutorial::Describe(Fields& fields) {
    fields.Required("dialogWin", dialogWin);
    fields.Required("dialogTmp", dialogTmp);
    fields.Optional("dialogSound", dialogSound);
}

void Tutorial::OnCreate() {
    // SkillSelection reads this to learn whether a tutorial is there, and keeps its title
    // invisible if so.
    inst = this;
}

void Tutorial::OnStart() {
    UpdateCanvas();
    // The player comes first because FindGoals measures from its position; the goals come before
    // the checker, which dereferences them.
    _pl = GameLogic::init->player;
    FindGoals();
    TutorialChecker();
}

void Tutorial::UpdateCanvas() {
    // An aspect of 0.75 gives a reference width of 2000, one of 0.5 gives 1400.
    entity->Get<Canvas>()->SetReferenceWidth(Screen::Aspect() > kWideAspect ? kWideCanvas : kNarrowCanvas);
}

void Tutorial::FindGoals() {
    const Vec3 position = _pl->transform->Position();
    _shellBox = FindNearest<SkillBox>(position);
    _def = FindNearest<Defensive>(position);
    _enemy = FindNearest<EnemySoldier>(position);
    _npcZone = FindNearest<NPCZone>(position);
    for (const Ref<Destroyable>& candidate : World::FindAll<Destroyable>()) {
        // Keeps the first marked one in list order, whatever its distance. If there is none the
        // reference stays null, which Goal and IsStageDone both allow for.
        if (!_destroyable && IsMarked(candidate)) {
            _destroyable = candidate;
        }
    }
}

Routine Tutorial::TutorialChecker() {
    // `_lastStage` starts empty and so differs from Walk, which makes the first pass begin that
    // stage. The loop ends once Farewell has been begun.
    while (_lastStage != Stage::Farewell) {
        co_await NextFrame();
        if (_curStage != _lastStage) {
            BeginStage();
            // Completion is tested from the next frame on, so a stage whose condition already
            // holds still shows its dialog before it passes.
            continue;
        }
        // The distance counts from the last drawing, so slow steps add up until they exceed 2.
        if (Distance(_pl->transform->Position(), _lastPlayerPos) > kRedrawDistance) {
            DrawGuideLine();
        }
        if (IsStageDone()) {
            _curStage = static_cast<Stage>(static_cast<int>(_curStage) + 1);
        }
    }
    co_await Wait(kFarewellTime);
    Close();
}

void Tutorial::BeginStage() {
    if (_curStage == Stage::Walk) {
        dialogWin->entity->SetActive(true);
        _lastPlayerPos2 = _pl->transform->Position();
    } else if (_curStage == Stage::FreeCaptives) {
        // The list is gathered one stage before ClearSoldiers uses it. It holds those near the
        // player now; soldiers who become targets later do not count.
        CollectSoldiers();
    }
    ShowDialog();
    if (_curStage != Stage::TakeSkillBox) {  // That one goes on with the line of the first.
        DrawGuideLine();
    }
    _lastStage = _curStage;
}

void Tutorial::ShowDialog() {
    // The stage's number is the index: ClearSoldiers is 6 and gets "tut_9" at -500. A stage
    // inserted into the enum needs an entry at the same place, or the later stages show the wrong
    // texts.
    const Dialog& dialog = kDialogs.at(static_cast<std::size_t>(_curStage));
    dialogTmp->Set(Localize(dialog.key, colorRed, colorEnd));
    dialogWin->RebuildLayout();
    entity->Get<Canvas>()->SetOrder(_curStage == Stage::ChooseSkill ? kOverWindows : kUnderWindows);
    // A slide left over from the stage before would keep pulling the window towards its old
    // height.
    slide.Kill();
    slide = Animate(dialogWin).AnchoredMove({0.0f, dialog.y}, kSlideTime);
    Audio::Play(dialogSound);
}

void Tutorial::DrawGuideLine() {
    if (const Ref<Transform> goal = Goal()) {
        _lastPlayerPos = _pl->transform->Position();
        GameLogic::init->pathCreator->CreatePath(_pl->transform, goal);
    }
}

Ref<Transform> Tutorial::Goal() const {
    switch (_curStage) {
        case Stage::Walk:
        case Stage::TakeSkillBox: return _shellBox->transform;
        case Stage::TakeCover: return _def->hpSteps->transform;
        case Stage::FreeCaptives: return _npcZone->transform;
        case Stage::ClearSoldiers: return SoldierToLeadTo();
        case Stage::BlowUpObstacle: return _destroyable ? _destroyable->transform : nullptr;
        // ChooseSkill, KillSoldier and Farewell end up here, and DrawGuideLine then leaves the
        // last line standing.
        default: return nullptr;
    }
}

void Tutorial::CollectSoldiers() {
    for (const Ref<Target>& target : GameLogic::init->myTargets) {
        const Ref<EnemySoldier> soldier = target.As<EnemySoldier>();
        // The cast gives null for other kinds of target, so IsAlive has to come before the
        // position is read.
        if (IsAlive(soldier) &&
            Distance(soldier->transform->Position(), _pl->transform->Position()) < kSoldierRange) {
            _enSoldiers.push_back(soldier);
        }
    }
}

Ref<Transform> Tutorial::SoldierToLeadTo() const {
    if (_enSoldiers.HasIndex(1) && _enSoldiers[1]) {
        return _enSoldiers[1]->transform;
    }
    const auto living = std::ranges::find_if(_enSoldiers, IsAlive);
    return living == _enSoldiers.end() ? nullptr : (*living)->transform;
}

bool Tutorial::IsStageDone() const {
    switch (_curStage) {
        case Stage::Walk: return Distance(_pl->transform->Position(), _lastPlayerPos2) > kFirstWalk;
        case Stage::TakeSkillBox: return _shellBox->collected;
        case Stage::ChooseSkill: return _shellBox->_skillSelected;
        case Stage::TakeCover: return static_cast<bool>(_pl->playerMovement->defensive);
        case Stage::KillSoldier: return !IsAlive(_enemy);
        case Stage::FreeCaptives: return !GameLogic::init->myAlly.empty();
        // An empty list passes at once, as none_of holds over nothing. The next stage likewise
        // passes when no marked destructible was found.
        case Stage::ClearSoldiers: return std::ranges::none_of(_enSoldiers, IsAlive);
        case Stage::BlowUpObstacle: return !_destroyable || !_destroyable->active;
        default: return false;
    }
}

void Tutorial::Close() {
    GameLogic::init->UpdatePath();
    // The target lies one and a half screen widths to the side, 1500 for a width of 1000, and the
    // entity is destroyed only when the slide has completed.
    Animate(dialogWin).AnchoredX(Screen::Width() * kScreensToSlideOut, kSlideTime).OnComplete([this] {
        entity->Destroy();
    });
}

}  // namespace tolvane
