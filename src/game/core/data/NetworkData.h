#pragma once

#include "game/Game.h"

namespace tolvane {

/// One placed object of a stored base, relative to the base's root.
struct PlayerBuilding {
    /// Nowhere, so that one read from a text that gives it no usable position is dropped.
    PlayerBuilding() = default;
    PlayerBuilding(int bID, Vec3 bPos, Vec3 bRot) : bID(bID), bPos(bPos), bRot(bRot) {}

    void Describe(Fields& fields);

    int bID = 0;
    Vec3 bPos = kOne * kInfinity;
    Vec3 bRot;  ///< Euler angles.
};

/// What other players fight against: a player's equipment, skills and base.
struct NetworkData {
    static constexpr int kMostBuildings = 100;
    static constexpr Vec3 kMainBuildingPosition{0.0f, 0.4f, -15.0f};

    /// The text may come from anyone. If it does not parse this is the default; lists are cut to a sane
    /// length, and objects far outside a base are dropped.
    static NetworkData Parse(std::string_view json);

    void Describe(Fields& fields);

    List<int> eI;  ///< The id of the item in each equipment slot, or -1.
    List<int> pS;  ///< Skill levels.
    List<PlayerBuilding> pB{{101, kMainBuildingPosition, kZero}};
};

}  // namespace tolvane
