/*
 * Builds the text of a building's card from its concrete type. BuildingStats tries the main base,
 * the unit and the mine in turn, and shows durability alone for anything else. Only the main base
 * uses the placed counts.
 */
#include "game/ui/menu/map/BuildingStats.h"

#include "game/core/data/BuildingSO.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

// What each line begins with.
constexpr std::string_view kDamageIcon = "<sprite=0> ";
constexpr std::string_view kHealthIcon = "<sprite=3> ";
constexpr std::string_view kDefenseIcon = "<sprite=4> ";
constexpr std::string_view kMineIcon = "<sprite=7> ";
constexpr std::string_view kBuildingIcon = "<sprite=14> ";
constexpr std::string_view kAllyIcon = "<sprite=15> ";
constexpr std::string_view kDistanceIcon = "<size=77%><sprite=1></size>  ";
constexpr std::string_view kSpeedIcon = "<size=77%><sprite=5></size>  ";

template <class Value>
std::string Line(std::string_view icon, std::string_view key, const Value& value) {
    // Each line ends with its own break, so callers join lines without a separator.
    return Concat(icon, Localize(key), ": ", value, "<br>");
}

std::string MainBuildingStats(const BaseSO& base, std::span<const int, 3> placed) {
    // Three placed out of a limit of five reads as "3 (5)".
    const auto ofLimit = [](int count, int limit) { return Concat(count, " (", limit, ")"); };
    // The indices follow the order of placed: units, then mines, then other buildings.
    return Line(kDefenseIcon, "defense", base.durability) +
           Line(kAllyIcon, "ally", ofLimit(placed[0], base.allyAwaliable)) +
           Line(kMineIcon, "mine", ofLimit(placed[1], base.mineAwaliable)) +
           Line(kBuildingIcon, "build", ofLimit(placed[2], base.buildingAwaliable));
}

std::string UnitStats(const UnitSO& unit) {
    const Template<Weapon>& gun = unit.weapon;
    // Averages the two damage figures over the delay between shots: 10 and 20 with a delay of 0.5
    // give 30. The delay must not be zero.
    const float perSecond = (gun->dmg.x + gun->dmg.y) * 0.5f / gun->delay;
    return Line(kHealthIcon, "health", unit.durability) + Line(kDamageIcon, "dps", Fixed(perSecond)) +
           Line(kDistanceIcon, "sDist", gun->distance) + Line(kSpeedIcon, "speed", unit.speed);
}

}  // namespace

std::string BuildingStats(const BuildingSO& so, std::span<const int, 3> placed) {
    if (const auto* base = dynamic_cast<const BaseSO*>(&so)) {
        return MainBuildingStats(*base, placed);
    }
    if (const auto* unit = dynamic_cast<const UnitSO*>(&so)) {
        return UnitStats(*unit);
    }
    if (const auto* mine = dynamic_cast<const MineSO*>(&so)) {
        // A mine's card leaves out durability.
        return Line(kDamageIcon, "damg", mine->dmg) + Line(kDistanceIcon, "dist", mine->distance);
    }
    return Line(kDefenseIcon, "defense", so.durability);
}

}  // namespace tolvane
