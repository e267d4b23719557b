#pragma once

#include "game/Game.h"
#include "game/core/data/PlayerData.h"

namespace tolvane {

/// A goal to work toward across battles. The name of its type is the key of its text.
struct Mission {
    enum class MissionType { Kill, Destroy, DealDmg, SaveAlly, TrowGranade, FinishMission, MultiKill };

    void Describe(Fields& fields);

    int missionID = 0;
    MissionType myType = MissionType::Kill;
    int coundReq = 0;
    int rewardMoney = 0;
    int rewardGold = 0;  ///< Above 0, it is paid instead of the money.
};

/// The catalogue of missions, and the counting of their progress.
class MissionsData final : public Component {
public:
    void Describe(Fields& fields) override;

    /// One that is not active already; null when none turns up.
    const Mission* GetRandomMission() const;
    const Mission* GetMissionByID(int id) const;
    /// Advances every active mission of the kind, announces those it finishes, and saves.
    void IncrementMission(Mission::MissionType kind, int amount);
    float GetProgress(const MissionData& data) const;

    List<Mission> allMissions;
    int compliteMissionCount = 3;  ///< Missions to collect for the daily mission.
    int rewardForMission = 20;     ///< The daily mission's gold.
    int loadMissionsCount = 6;     ///< How many of the record's mission slots are in use.
    bool haveFinishedMissions = false;
};

}  // namespace tolvane
