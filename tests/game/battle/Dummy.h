#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "game/core/battle/Target.h"

namespace tolvane {

/// A target of a soldier's size that stands still and remembers what was done to it.
class Dummy final : public Target {
public:
    static constexpr float kHp = 1000.0f;
    static constexpr int kExperience = 7;

    /// It joins the battle with the next frame.
    static Ref<Dummy> At(Vec3 position, float hp = kHp) {
        const Ref<Entity> entity = Entity::Create("Dummy");
        entity->transform->SetPosition(position);
        entity->SetLayer(Layer::Named("Character"));
        entity->Add<CapsuleCollider>([](CapsuleCollider& capsule) {
            capsule.SetCenter(kUp * 1.2f);
            capsule.SetHeight(2.4f);
        });
        return entity->Add<Dummy>([hp](Dummy& dummy) {
            dummy.hp = hp;
            dummy.expAdd = kExperience;
        });
    }

    bool GetDmg(float amount, Vec3 fromPos) override {
        ++hits;
        lastBlast = fromPos;
        hp -= amount;
        return hp <= 0.0f;
    }

    void Stun(Vec3 /*pos*/, float delay) override { stunnedFor = delay; }
    void Sel(bool v) override { selected = v; }
    float Damage() const { return maxHp - hp; }

    int hits = 0;
    Vec3 lastBlast;
    float stunnedFor = 0.0f;
    bool selected = false;
};

// Grenades of the catalogue.
inline constexpr int kFrag = 0;
inline constexpr int kShock = 4;
inline constexpr int kPoison = 6;

}  // namespace tolvane
