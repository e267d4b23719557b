/*
 * Works the grenade buttons by touch and by direct calls, and checks their reloads, the choice of
 * grenade, and the drag that aims and throws. Grenades are equipped before the battle starts, and
 * a subscription to the hub then counts the throws. A drag goes through press, slide and lift,
 * during which the joystick hides and the game slows; the tests check that both come back when it
 * ends, unless the battle is over.
 */
#include "game/ui/battle/widgets/GranadeUI.h"
#include "tests/game/hud/HudTest.h"

namespace tolvane {
namespace {

class GranadeButtonsTest : public HudTest {
protected:
    void Start(std::initializer_list<int> grenades) {
        Equip(grenades);
        StartBattle();
        Run(0.5s);
        Hub().e_granadeDrop.Subscribe(&Hub(), [this](float, Vec3, float) { ++throws; });
    }

    /// Begins a drag on the button, sideways, and answers where it began.
    Vec2 BeginDrag(std::string_view button) {
        // The start is rounded to whole pixels, so that a rise of 30 or 31 added to it later is
        // exact. The 40 pixels sideways make it a drag without any rise.
        const Vec2 center = CenterOf(button);
        const Vec2 start{std::round(center.x) - 40.0f, std::round(center.y)};
        Press(center);
        Slide(start);
        return start;
    }

    static bool HasJoystick() { return Gui().joystic->entity->IsActive(); }

    int throws = 0;
};

TEST_F(GranadeButtonsTest, OnlyKnownGrenadesGetAButtonAndEmptySlotsNeverReload) {
    // One known grenade, one empty slot and one id that no grenade has.
    Start({0, -1, 77});
    EXPECT_TRUE(Part("Grenade0")->IsActive());
    EXPECT_FALSE(Part("Grenade1")->IsActive());
    EXPECT_FALSE(Part("Grenade2")->IsActive());
    Gui().TrowGranade(0, 3.0f);
    EXPECT_FALSE(Gui().GranadeReady(0));
    // An empty slot answers that it is ready even after a throw from another one.
    EXPECT_TRUE(Gui().GranadeReady(1));
}

TEST_F(GranadeButtonsTest, TheThrownButtonReloadsInFullAndTheOthersBriefly) {
    Start({0, 4, 6});
    Gui().TrowGranade(0, 3.0f);
    EXPECT_TRUE(Shows("3.0s"));
    Run(0.4s);
    EXPECT_FALSE(Gui().GranadeReady(1));
    Gui().TrowGranade(1, 9.0f);  // Changes nothing on buttons that are reloading.
    // This makes 1.5 s in all, the short reload of the buttons that were not thrown.
    Run(1.1s);
    EXPECT_TRUE(Gui().GranadeReady(1));
    // The label falls in coarse steps and runs behind the reload: it says 1.8 with 1.5 s left, and
    // 0.6 with 0.05 left.
    EXPECT_TRUE(Shows("1.8s"));
    Run(1.45s);
    EXPECT_FALSE(Gui().GranadeReady(0));
    EXPECT_TRUE(Shows("0.6s"));
    Run(0.1s);
    EXPECT_TRUE(Gui().GranadeReady(0));
    EXPECT_FALSE(Shows("0.6s"));
}

TEST_F(GranadeButtonsTest, ATapSelectsAnotherButtonThatIsReady) {
    Start({0, 4, 6});
    int switches = 0;
    Hub().e_switchWeapon.Subscribe(&Hub(), [&] { ++switches; });
    Gui().granadesUI[2]->Cooldown(9.0f);
    // The first is already selected, the second switches, the third repeats it and the last is
    // still reloading, so one switch is counted.
    for (const char* button : {"Grenade0", "Grenade1", "Grenade1", "Grenade2"}) {
        Tap(button);
    }
    Run(0.5s);
    EXPECT_EQ(Hub().selectedGranade, 1);
    EXPECT_EQ(switches, 1);
    // The selected button stands 60 higher than the others.
    EXPECT_FLOAT_EQ(Part<Widget>("Grenade0")->AnchoredPosition().y, -180.0f);
    EXPECT_FLOAT_EQ(Part<Widget>("Grenade1")->AnchoredPosition().y, -120.0f);
}

TEST_F(GranadeButtonsTest, ADragThrowsOnlyIfItRoseMoreThanThirtyPixelsAndAlwaysEndsTheAim) {
    Start({0});
    // The count of throws is not reset between the cases, which works because the first adds none.
    const struct {
        float rise;
        int throws;
    } cases[] = {{30.0f, 0}, {31.0f, 1}};
    for (const auto& [rise, expected] : cases) {
        const Vec2 start = BeginDrag("Grenade0");
        Slide(start + Vec2{0.0f, rise});
        Slide(start);  // Coming back down does not disarm it.
        Run(0.3s);
        EXPECT_FALSE(HasJoystick());
        EXPECT_LT(Clock::Scale(), 1.0f);
        Lift(start);
        EXPECT_EQ(throws, expected) << rise;
        EXPECT_TRUE(HasJoystick());
        // The next drag should begin at full speed, or its check for slow motion would prove
        // nothing.
        EXPECT_TRUE(RunUntil([] { return Clock::Scale() == 1.0f; }, 3s));
    }
}

TEST_F(GranadeButtonsTest, ADragBegunDuringAReloadAimsButNeverThrows) {
    Start({0});
    Gui().TrowGranade(0, 0.5f);
    const Vec2 start = BeginDrag("Grenade0");
    EXPECT_TRUE(HasJoystick());
    // The reload is over by now, but the drag began before that and cannot throw however far it
    // rises.
    Run(0.6s);
    Slide(start + Vec2{0.0f, 100.0f});
    EXPECT_FALSE(HasJoystick());
    Lift(start);
    EXPECT_EQ(throws, 0);
    EXPECT_TRUE(HasJoystick());
}

TEST_F(GranadeButtonsTest, ADragThatOutlastsTheBattleNeitherThrowsNorBringsTheJoystickBack) {
    Start({0});
    const Vec2 start = BeginDrag("Grenade0");
    Slide(start + Vec2{0.0f, 100.0f});
    // The battle ends in the middle of a drag that has risen far enough to throw.
    Gui().ShowEndGameMenu();
    Lift(start);
    EXPECT_EQ(throws, 0);
    EXPECT_FALSE(HasJoystick());
}

TEST_F(GranadeButtonsTest, ADragOnTheTraySlowsTheGameUntilItEnds) {
    Start({0});
    const Ref<Widget> tray = Part<Widget>("Tray");
    const Vec2 start = tray->OnScreen(tray->Area()).At({0.5f, 0.1f});
    Press(start);
    Slide(start + Vec2{-60.0f, 0.0f});
    ASSERT_TRUE(RunUntil([] { return Clock::Scale() == 0.05f; }, 10s));
    // The physics step shrinks along with the time scale.
    EXPECT_FLOAT_EQ(Clock::FixedStep(), 0.001f);
    Lift(start);
    EXPECT_TRUE(RunUntil([] { return Clock::Scale() == 1.0f; }, 3s));
}

}  // namespace
}  // namespace tolvane
