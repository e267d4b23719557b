/*
 * Reads another player's stored base and limits what the text can bring in. Parse falls back to
 * the default data, drops distant objects, then shortens the lists.
 */
#include "game/core/data/NetworkData.h"

#include "engine/base/Bounds.h"
#include "game/core/data/PlayerData.h"

namespace tolvane {
namespace {

/// Well beyond the edges of the ground that a base is built on.
constexpr Bounds kAroundBase = Bounds::Around(kZero, {100.0f, 20.0f, 100.0f});

template <class T>
void Cut(List<T>& list, int most) {
    // Taking the smaller size means that a short list is left alone and not padded with new
    // entries.
    list.resize(std::min(list.Count(), most));
}

}  // namespace

void PlayerBuilding::Describe(Fields& fields) {
    fields.Optional("bID", bID);
    fields.Optional("bPos", bPos);
    fields.Optional("bRot", bRot);
}

NetworkData NetworkData::Parse(std::string_view json) {
    NetworkData data = FromJson<NetworkData>(json).value_or(NetworkData{});
    // Runs before the cut, so that dropped objects do not use up places among the 100.
    std::erase_if(data.pB,
                  [](const PlayerBuilding& building) { return !kAroundBase.Contains(building.bPos); });
    Cut(data.eI, PlayerData::kEquipmentSlots);
    Cut(data.pS, PlayerData::kSkillSlots);
    Cut(data.pB, kMostBuildings);
    return data;
}

void NetworkData::Describe(Fields& fields) {
    fields.Optional("eI", eI);
    fields.Optional("pS", pS);
    fields.Optional("pB", pB);
}

}  // namespace tolvane
