#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "game/Game.h"

namespace tolvane {

/// A cover: it takes the hits for whoever stands behind it, until it collapses for good.
class Defensive final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;

    /// True for the one hit that makes it collapse.
    bool GetHit(float amount);
    /// Sets a standing cover's hit points to this share of the full ones.
    void UpdateHP(float percents);
    void NPCUse() { busy = true; }
    /// From 0 to 1.
    float Condition() const { return Clamp01(hp / maxHp); }

    float hp = 100.0f;
    float maxHp = 100.0f;
    Ref<Transform> hpBar;  ///< Shrinks with the hit points, on the spot where a soldier stands.
    Ref<Entity> hpSteps;   ///< What is seen of that spot.
    bool busy = false;

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override { Shelter(other, true); }
    void OnTriggerExit(Collider& other) override { Shelter(other, false); }

    void Shelter(Collider& visitor, bool inside);
    void Collapse();
    void ShowSpark();
    void ShowHp();

    Ref<Transform> hitPoint;
    Ref<Collider> col;
    Ref<ParticleSystem> pS;
    Ref<NavObstacle> nmObst;
    Ref<ClipPlayer> anim;
    std::string animationClip;  ///< The collapse.
    std::string updateClip;     ///< The repair.
    int fxID = 0;               ///< The spark of a hit.
    Asset<AudioClip> collapseSound;
    Asset<AudioClip> updateSound;
};

/// Marks the destructible that the tutorial points at.
class ColliderLR final : public Component {};

}  // namespace tolvane
