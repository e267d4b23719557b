/*
 * Checks that the loaded items, skills, missions and maps cover every kind the game needs, and
 * that three kinds of grenade stay whole after landing. The first test tallies the data by kind
 * and compares the tallies, without a battle. The second needs a running battle, which its fixture
 * starts, because it launches real grenades from the pool.
 */
#include <map>
#include <set>

#include "game/core/battle/Explosion.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Granade.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

using Kind = WeaponDataSO::GrandeType;

using CatalogueTest = GameTest;

TEST_F(CatalogueTest, EverythingThatCanBeWonOrWornIsThere) {
    const ItemsData& items = *Data().items;
    std::map<Kind, int> grenades;
    std::map<SlotType, int> armour;
    for (const Asset<ItemSO>& item : items.itemsBase) {
        SCOPED_TRACE(item.Name());
        EXPECT_TRUE(item->meshLP && !item->itemName.key.empty());
        if (const auto* weapon = dynamic_cast<const WeaponSO*>(item.Get())) {
            ++grenades[weapon->dataSO.myType];
        } else if (dynamic_cast<const ArmorSO*>(item.Get())) {
            ++armour[item->slotType];
        }
    }
    // The kinds are collected before any count is read by key: operator[] on the map adds a
    // missing key with a count of zero, which would put kinds into this set that no weapon has.
    std::set<Kind> kinds;
    for (const auto& [kind, count] : grenades) {
        kinds.insert(kind);
    }
    EXPECT_EQ(kinds, std::set({Kind::dmg, Kind::shock, Kind::poison}))
        << "none that never goes off is to be had";
    EXPECT_GE(grenades[Kind::dmg] + grenades[Kind::shock] + grenades[Kind::poison], 9);
    for (const SlotType slot : {SlotType::head, SlotType::chest, SlotType::accessory, SlotType::boots}) {
        EXPECT_GE(armour[slot], 3);
    }
    for (const int reward : {ItemSO::kMoneyID, ItemSO::kGoldID, ItemSO::kProgressID}) {
        ASSERT_TRUE(items.GetItemByID(reward));
        EXPECT_EQ(items.GetItemByID(reward)->slotType, SlotType::other);
    }

    std::set<SkillSO::SkillType> skills;
    for (const SkillSO& skill : Data().skills->mySkills) {
        skills.insert(skill.myType);
    }
    // The set folds repeats together, so this counts different skill types and not skills.
    EXPECT_EQ(skills.size(), 9U);
    std::set<Mission::MissionType> missions;
    for (const Mission& mission : Data().missions->allMissions) {
        missions.insert(mission.myType);
    }
    EXPECT_GE(Data().missions->allMissions.Count(), 14);
    EXPECT_EQ(missions.size(), 7U);

    ASSERT_EQ(Data().maps.Count(), 5);
    for (int index = 0; index < Data().maps.Count(); ++index) {
        EXPECT_EQ(Data().maps[index]->levelID, GameData::kFirstBattleScene + index);
    }
}

class FuselessGrenadeTest : public BattleTest {
protected:
    FuselessGrenadeTest() { StartBattle(); }
};

TEST_F(FuselessGrenadeTest, WarpDefenseAndChargeGrenadesLieWhereTheyLand) {
    const WeaponDataSO& frag = Data().items->GetItemByID<WeaponSO>(0)->dataSO;
    // These are copies, so changing the kind leaves the catalogue's own weapon alone. Each grenade
    // is given a pointer to its entry, so the array must outlive the runs below.
    std::array kinds{frag, frag, frag};
    kinds[0].myType = Kind::warp;
    kinds[1].myType = Kind::defense;
    kinds[2].myType = Kind::с4;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        // The landing spots are 4 apart, at x = 0, 4 and 8, so a grenade left lying from an
        // earlier round is not where the next one comes down.
        const Vec3 spot{4.0f * static_cast<float>(i), 0, 30};
        const Ref<Granade> granade = Pool::instance->InstantiateGranade(0);
        granade->dataSO = &kinds[i];
        granade->Launch(Fighter().entity, spot + kUp * 2, {});
        granade->Activate(Hub().player, 1, 1);
        Run(11s);
        EXPECT_TRUE(granade->active && granade->entity->IsActive());
        EXPECT_LT(Distance(granade->transform->Position(), spot), 0.5f);
        EXPECT_TRUE(World::FindAll<Explosion>().empty());
    }
}

}  // namespace
}  // namespace tolvane
