/*
 * Checks which parts of a soldier's model are shown for a fixed preset and for random looks. Shown
 * lists the names of the children that have a model, in hierarchy order, and the tests compare
 * that list with the numbers given to or drawn by the combiner.
 */
#include <set>

#include "game/world/enemies/ModelCombiner.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

class LooksTest : public GameTest {
protected:
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const Ref<Model>& model : looks->entity->GetAllInChildren<Model>()) {
            if (model->GetModel()) {
                names.push_back(model->entity->name);
            }
        }
        return names;
    }

    Ref<ModelCombiner> looks = Build<ModelCombiner>("template: soldiers/soldier");
};

TEST_F(LooksTest, APresetSetsTheHeightAndShowsOnlyThePartsThatExist) {
    // The first number is the height in percent, so 110 gives 1.1. Neither -1 nor the 5, for which
    // no part exists, shows anything.
    looks->SetData(std::array{110, 0, 2, 1, -1, 0, 5});
    EXPECT_THAT(looks->transform->LocalScale(), IsNear({1, 1.1f, 1}));
    EXPECT_THAT(Shown(), testing::ElementsAre("Head0", "Body2", "Legs1", "Face0"));
}

TEST_F(LooksTest, RandomLooksAlwaysHaveABodyAndSometimesExtrasButThePlayerKeepsHis) {
    std::set<std::size_t> partCounts;
    for (int soldier = 0; soldier < 300; ++soldier) {
        looks->GenerateRandom();
        // The drawn data has no height in front, so the legs are at 2 here but at 3 in the preset.
        EXPECT_EQ(Shown().at(2), Concat("Legs", looks->GetData()[2]));
        partCounts.insert(Shown().size());
    }
    EXPECT_THAT(partCounts, testing::ElementsAre(3, 4, 5, 6));

    looks->characterType = ModelCombiner::CharacterType::Player;
    const Vec3 build = looks->transform->LocalScale();
    looks->GenerateRandom();
    EXPECT_EQ(looks->transform->LocalScale(), build);
}

}  // namespace
}  // namespace tolvane
