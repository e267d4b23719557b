/*
 * Turns an item into rich text by finding its concrete type. Grenades and armour each have their
 * own builder, and anything else falls back to its slot type and ID. The builders share the Stat
 * table, which pairs a sprite number with a localisation key.
 */
#include "game/ui/menu/inventory/ItemStats.h"

namespace tolvane {
namespace {

struct Stat {
    template <class Number>
    std::string Line(Number value, std::string_view ending) const {
        // A kDistance value of 12 with the ending "m<br>" gives sprite 1, the localised "dist" and
        // then ": 12m<br>".
        return Concat("<sprite=", sprite, ">", Localize(key), ": ", value, ending);
    }

    int sprite;
    std::string_view key;
};

constexpr Stat kDamage{0, "damg"};
constexpr Stat kDistance{1, "dist"};
constexpr Stat kEffectTime{2, "efTime"};
constexpr Stat kReload{2, "reload"};
constexpr Stat kHealth{3, "health"};
constexpr Stat kArmor{4, "armor"};
constexpr Stat kSpeed{5, "speed"};
constexpr Stat kArmorBreak{11, "armBrk"};

std::string Harm(const WeaponDataSO& grenade) {
    // Shock grenades show a stun label with no figure, and poison leaves out the armour break line
    // that the default has.
    switch (grenade.myType) {
        case WeaponDataSO::GrandeType::shock: return Localize("stun") + "<br>";
        case WeaponDataSO::GrandeType::poison:
            return kDamage.Line(grenade.baseDmgSoldiers, " every 0.5s<br>");
        default:
            return kDamage.Line(grenade.baseDmgSoldiers, "<br>") +
                   kArmorBreak.Line(grenade.baseDmgVenicles, "<br>");
    }
}

std::string GrenadeStats(const WeaponDataSO& grenade, float shockTime) {
    std::string text = Harm(grenade) + kDistance.Line(grenade.baseDistance, "m<br>");
    if (grenade.effectTimeMultiplayer > 0.0f) {
        // A multiplier of 1.5 with a shockTime of 2 reads as 3s; a multiplier of zero or less
        // drops the line.
        text += kEffectTime.Line(grenade.effectTimeMultiplayer * shockTime, "s<br>");
    }
    return text + kReload.Line(grenade.reloadTime, "s");
}

std::string ArmorStats(const ArmorSO& piece) {
    const auto ifAny = [](const Stat& stat, int value, std::string_view ending) {
        // Values below 1 give no text, so a piece with no bonuses yields an empty string.
        return value >= 1 ? stat.Line(value, ending) : "";
    };
    return Concat(ifAny(kDamage, piece.dmg, "%<br>"), ifAny(kDistance, piece.distance, "%<br>"),
                  ifAny(kHealth, piece.hp, "<br>"), ifAny(kArmor, piece.armor, "<br>"),
                  ifAny(kSpeed, piece.speed, "%<br>"));
}

}  // namespace

std::string ItemStats(const ItemSO& item, float shockTime) {
    if (const auto* grenade = dynamic_cast<const WeaponSO*>(&item)) {
        Log::Error("Weapon");
        return GrenadeStats(grenade->dataSO, shockTime);
    }
    if (const auto* piece = dynamic_cast<const ArmorSO*>(&item)) {
        Log::Error("Armor");
        return ArmorStats(*piece);
    }
    return Concat("Item: ", item.slotType, " ID: ", item.itemID);
}

}  // namespace tolvane
