/*
 * Collects what a trigger reports in one string: + for an entry, = for a stay and - for an exit,
 * each followed by the entity's name. The fixture puts a TriggerLog on the entity of a capsule
 * zone lying along x. Visitor makes the things that enter, and Heard steps the simulation and
 * returns the text of those steps alone.
 */
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace tolvane::engine {
namespace {

class TriggerLog final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override {
        text += "+" + other.entity->name;
        e_enter.Raise();
    }
    void OnTriggerStay(Collider& other) override { text += "=" + other.entity->name; }
    void OnTriggerExit(Collider& other) override { text += "-" + other.entity->name; }

    std::string text;
    Event<> e_enter;
};

class TriggerTest : public PhysicsTest {
protected:
    static Ref<Entity> Visitor(const std::string& name, Vec3 position, std::string_view layer = "Character") {
        const Ref<Entity> visitor = Entity::Create(name);
        visitor->SetLayer(Layer::Named(layer));
        visitor->transform->SetPosition(position);
        visitor->Add<CapsuleCollider>();
        return visitor;
    }

    std::string Heard(int steps = 1) {
        Step(steps);
        return std::exchange(log->text, {});
    }

    Ref<CapsuleCollider> zone = Build<CapsuleCollider>(
        "{name: Zone, components: {CapsuleCollider: {isTrigger: true, axis: x, radius: 1, height: 8}}}");
    // Must be declared after zone, to whose entity it is added.
    Ref<TriggerLog> log = zone->entity->Add<TriggerLog>();
};

TEST_F(TriggerTest, ItReportsWhatIsMovedThroughItButNotScenery) {
    Visitor("Rock", kZero, "Obstacles");
    // Radii of 1 and 0.5 meet up to 1.5 apart, so 1.6 is outside and 1.4 inside.
    const Ref<Entity> visitor = Visitor("A", {2, 0, 1.6f});
    EXPECT_EQ(Heard(), "");
    visitor->transform->SetPosition({2, 0, 1.4f});
    EXPECT_EQ(Heard(3), "+A=A=A");
    // A height of twice the radius leaves a sphere ending at x 1, short of the visitor at x 2.
    zone->SetHeight(2.0f);
    EXPECT_EQ(Heard(3), "-A");
}

TEST_F(TriggerTest, ItReportsWhatAppearsInsideOrIsThereWhenItIsSwitchedOn) {
    const Ref<Entity> visitor = Visitor("A", kZero);
    EXPECT_EQ(Heard(), "+A");
    // Switching off gives no exit, and switching on reports the visitor as new.
    zone->SetEnabled(false);
    EXPECT_EQ(Heard(), "");
    zone->SetEnabled(true);
    EXPECT_EQ(Heard(), "+A");
    visitor->SetActive(false);
    EXPECT_EQ(Heard(), "-A");
    visitor->SetActive(true);
    // The next step still reports the visitor's entry, and no exit follows.
    visitor->Destroy();
    EXPECT_EQ(Heard(3), "+A");
}

TEST_F(TriggerTest, ABodyFallsThroughIt) {
    zone->transform->SetPosition(kUp * 6);
    Visitor("A", kUp * 10, "Grenade")->Add<Body>();
    EXPECT_THAT(Heard(100), testing::MatchesRegex(R"(\+A(=A)+-A)"));
}

TEST_F(TriggerTest, SwitchingItOffFromInsideEndsTheReports) {
    Visitor("A", kZero);
    Visitor("B", kZero);
    // Runs in the middle of the reports: B, also inside, must then go unreported, and A gets no
    // exit.
    log->e_enter.Subscribe(log.Get(), [&] { zone->SetEnabled(false); });
    EXPECT_EQ(Heard(2), "+A");
}

}  // namespace
}  // namespace tolvane::engine
