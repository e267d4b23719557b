#include "engine/navigation/NavMesh.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Target.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Map.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/world/zones/Destroyable.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FinishBox.h"
#include "game/world/zones/LandingZone.h"

namespace tolvane {
namespace {

using namespace engine;

constexpr float kFrame = 0.02f;
/// How near the end of a walk must come to a place that is entered, such as a zone or the prize box.
constexpr float kBeside = 1.5f;

/// The level as a fresh player finds it, on a device of its own, with everything made that it needs. It takes
/// the place of the scene that runs, and gives the game's data back when it ends.
class TrialLevel {
public:
    explicit TrialLevel(const std::string& scene) : scene(scene) {
        GameData::StartWithoutBoot();
        Scenes::LoadNow(scene);
    }

    TrialLevel(const TrialLevel&) = delete;
    TrialLevel& operator=(const TrialLevel&) = delete;

    ~TrialLevel() {
        if (const Ref<Entity> root = Scenes::ActiveRoot()) {
            root->Destroy();
        }
        if (GameData::init) {
            GameData::init->entity->Destroy();
        }
        Step();
        GameData::init = running;
    }

    static void Step() { Runtime::Current().Step(kFrame); }

    /// Whether a walk from the start ends within `reach` of the place.
    bool CanWalkTo(Vec3 place, float reach) const {
        List<Vec3> way;
        return NavMesh::CalculatePath(start, place, NavMesh::kAllAreas, way, NavMesh::IfBlocked::GetNear) &&
               Distance(way.back(), place) <= reach;
    }

    /// Opens what a cleared zone opens, as its fight would.
    static void Open(NextZone& barrier) {
        if (const Ref<Destroyable> obstacle = barrier.entity->Get<Destroyable>()) {
            obstacle->Destroy(obstacle->transform->Position());
        } else {
            barrier.Activate();
        }
        Step();
    }

    void Fail(std::string_view what, Vec3 where) const {
        throw ContentError(Concat("scenes/", scene, ".yaml:1: ", what, " at (", where.x, ", ", where.z,
                                  ") cannot be reached on foot"));
    }

    const Ref<GameData> running = GameData::init;
    const Platform device;
    std::string scene;
    Vec3 start;
};

/// Walks the chain of zones in order, opening each way on as its fight would, and asks that each zone can be
/// entered, each of its enemies be come within a throw of, and the prize box and the landing be walked to.
void CheckLevel(const std::string& scene) {
    TrialLevel level(scene);
    const Ref<GameLogic> logic = GameLogic::init;
    if (!logic || !logic->player) {
        throw ContentError(
            Concat("scenes/", scene, ".yaml:1: a campaign level needs its hub and its fighter"));
    }
    level.start = logic->player->transform->Position();
    const float throwReach = logic->player->entity->Get<PlayerAttack>()->maxTrowDistance;

    for (const Ref<EnemyZone>& zone : logic->myZones) {
        if (!level.CanWalkTo(zone->transform->Position(), kBeside)) {
            level.Fail(Concat("the zone ", zone->entity->DebugPath()), zone->transform->Position());
        }
        for (const Ref<Target>& enemy : zone->entity->GetAllInChildren<Target>()) {
            if (!level.CanWalkTo(enemy->transform->Position(), throwReach)) {
                level.Fail(Concat("the enemy ", enemy->entity->DebugPath()), enemy->transform->Position());
            }
        }
        if (zone->nextZone) {
            TrialLevel::Open(*zone->nextZone);
        }
    }
    for (const Ref<FinishBox>& prize : World::FindAll<FinishBox>()) {
        if (!level.CanWalkTo(prize->transform->Position(), kBeside)) {
            level.Fail("the prize box", prize->transform->Position());
        }
    }
    for (const Ref<LandingZone>& landing : World::FindAll<LandingZone>()) {
        if (!level.CanWalkTo(landing->transform->Position(), kBeside)) {
            level.Fail(Concat("the landing ", landing->entity->DebugPath()), landing->transform->Position());
        }
    }
}

/// The scenes of the campaign's playable maps.
List<std::string> CampaignScenes() {
    List<std::string> scenes;
    for (const Asset<Map>& map : Template<GameData>::Named("game_data")->maps) {
        if (map->IsReady() && map->levelID >= 0 && map->levelID < std::ssize(Scenes::Names())) {
            scenes.push_back(Scenes::Names()[map->levelID]);
        }
    }
    return scenes;
}

const ContentCheck check([] { ContentCheck::Each(CampaignScenes(), CheckLevel); });

}  // namespace
}  // namespace tolvane
