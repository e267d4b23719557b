/*
 * Follows one kill through the systems that track the opponent: the player's aim, the scoring of
 * blasts and the framing group.
 */
#include "game/core/battle/TargetGroup.h"
#include "tests/game/duel/DuelTest.h"

namespace tolvane {
namespace {

using OpponentTargetTest = DuelTest;

TEST_F(OpponentTargetTest, TheFallenOpponentIsAimedAtNoLongerAndBlastsPassHimBy) {
    StartQuietDuel(Base({}), Base({}));
    MoveOpponent(Fighter().transform->Position() + kForward * 10);
    Attack().RefindTarget();
    ASSERT_EQ(Attack().myTarget.Id(), Opponent().Id());
    const Ref<FramingGroup> framing = Hub().targetGroup->entity->Get<FramingGroup>();
    EXPECT_TRUE(framing->Has(Opponent().transform));

    // He has been acquired and framed while alive, so the checks below measure changes that his
    // death brings.
    ASSERT_TRUE(Opponent().GetDmg(kEndlessHp, kZero));
    EXPECT_FALSE(Hub().GetClosestTarget(Fighter().transform->Position(), 17, true));
    Attack().RefindTarget();
    EXPECT_FALSE(Attack().myTarget);

    // Read after the kill, so the comparison covers just the blast on the body.
    const int kills = Record().killTotal;
    EXPECT_FALSE(Explode(Opponent().transform->Position()));
    EXPECT_EQ(Record().killTotal, kills);
    Run(0.5s);
    EXPECT_LT(framing->Weight(Opponent().transform), Opponent().weight());  // Fading out of the picture.
}

}  // namespace
}  // namespace tolvane
