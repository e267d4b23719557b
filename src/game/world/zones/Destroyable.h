#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavObstacle.h"
#include "game/core/battle/IDestoyable.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

/// An obstacle that grenades blow apart. A zone can name it as its next, for the guide line to lead to it.
class Destroyable final : public NextZone, public IDestoyable {
public:
    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return transform; }
    float lives() const override { return curHp; }
    void SetLives(float value) override { curHp = value; }
    void Destroy(Vec3 pos) override;
    void DealDmg(float dmg) override { curHp -= dmg; }

    bool active = false;  ///< It has started, and still stands.

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<NavObstacle> meshObstacle;
    float curHp = 0.0f;
    Asset<AudioClip> sound;
};

}  // namespace tolvane
