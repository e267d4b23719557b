/*
 * Checks the building catalogue from two sides: that each practice base keeps to the rules of
 * spacing and number, and that the figures on the building cards match the objects they create.
 * The bases are read from the content folder and parsed into the same record type the duel uses,
 * while the cards are compared with components on the templates.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/battle/Defensive.h"
#include "online/service/PracticeBases.h"
#include "tests/game/duel/DuelTest.h"

namespace tolvane {
namespace {

class CatalogueTest : public DuelTest {
protected:
    // The first building must be the base itself, because its limits are read from there without a
    // null check.
    static void ExpectBuildable(const NetworkData& base) {
        const ItemsData& items = *Data().items;
        int units = 0;
        int mines = 0;
        for (const PlayerBuilding& placed : base.pB) {
            // The typed lookup finds nothing when the id belongs to another kind, which is how
            // units and mines are told apart.
            units += items.GetBildingByID<UnitSO>(placed.bID) ? 1 : 0;
            mines += items.GetBildingByID<MineSO>(placed.bID) ? 1 : 0;
            EXPECT_TRUE(Bounds::Around({0, 0, -6}, {22, 2, 26}).Contains(placed.bPos)) << placed.bID;
            // The span ends just before the current building, so each pair is measured once and
            // none against itself.
            for (const PlayerBuilding& other : std::span(base.pB.data(), &placed)) {
                EXPECT_GE(Distance(placed.bPos, other.bPos),
                          items.GetBildingByID(placed.bID)->radius + items.GetBildingByID(other.bID)->radius)
                    << placed.bID << " and " << other.bID;
            }
        }
        const BaseSO& limits = *items.GetBildingByID<BaseSO>(base.pB[0].bID);
        EXPECT_LE(units, limits.allyAwaliable);
        EXPECT_LE(mines, limits.mineAwaliable);
        // What is neither unit nor mine counts here, the base included: 6 placed with 2 units and
        // 1 mine leave 3.
        EXPECT_LE(base.pB.Count() - units - mines, limits.buildingAwaliable);
    }
};

TEST_F(CatalogueTest, APlayerCouldHaveBuiltEveryPracticeBase) {
    for (const auto& base : online::LoadPracticeBases(ContentFolder() / "practice/bases.yaml")) {
        SCOPED_TRACE(base.nickname);
        ExpectBuildable(NetworkData::Parse(base.PlayerData()));
    }
}

TEST_F(CatalogueTest, TheCardsTellWhatTheTemplatesDo) {
    for (const Asset<BuildingSO>& building : Data().items->buildings) {
        SCOPED_TRACE(building->id);
        if (const auto* unit = Data().items->GetBildingByID<UnitSO>(building->id)) {
            EXPECT_EQ(unit->speed, unit->obj->Get<NavAgent>()->speed);
        } else if (const auto* mine = Data().items->GetBildingByID<MineSO>(building->id)) {
            // A mine without a sphere must have a box, and its card then gives half the box's
            // width along x.
            const Ref<SphereCollider> sphere = mine->obj->Get<SphereCollider>();
            EXPECT_EQ(mine->distance,
                      sphere ? sphere->Radius() : mine->obj->Get<BoxCollider>()->Size().x / 2);
        } else if (const Ref<Defensive> cover = building->obj->Get<Defensive>()) {
            EXPECT_EQ(building->durability, cover->maxHp);
        }
    }
}

}  // namespace
}  // namespace tolvane
