#pragma once

#include <optional>

#include "engine/base/ObjectPool.h"
#include "game/Game.h"

namespace tolvane {

class DangerZone;
class Drop;
class Explosion;
class Granade;
class Money;
class Shell;

/// Lends out what a battle uses and discards all the time. The taker places it.
class Pool final : public Component {
public:
    static constexpr int kMostIdle = 10;

    static inline Ref<Pool> instance;

    void Describe(Fields& fields) override;

    /// By item id.
    Ref<Granade> InstantiateGranade(int num);
    void Release(Ref<Granade> granade);
    Ref<Shell> InstantiateShell();
    void ReleaseShell(Ref<Shell> shell);
    Ref<Money> InstantiateMoney();
    void ReleaseMoney(Ref<Money> mo);
    Ref<Drop> InstantiateItem();
    void ReleaseItem(Ref<Drop> collect);
    /// The ids are named in Explosion.
    Ref<Explosion> InstantiateFx(int num);
    /// Takes an effect and puts it at `position`.
    Ref<Explosion> InstantiateFx(int num, Vec3 position);
    void ReleaseFX(Ref<Explosion> fx, int id);
    Ref<DangerZone> InstantiateDZone(int num);
    void ReleaseZone(Ref<DangerZone> dz, int id);

private:
    void OnCreate() override;

    List<ObjectPool<Granade>> _grPool;
    std::optional<ObjectPool<Shell>> _poolShell;
    std::optional<ObjectPool<Drop>> _itemCollect;
    std::optional<ObjectPool<Money>> _moneyCollect;
    List<ObjectPool<Explosion>> _fxPools;
    List<ObjectPool<DangerZone>> _fxDZones;

    Template<Shell> _shell;
    Template<Drop> _itCollect;
    Template<Money> _money;
    // The index of each is its id.
    List<Template<Granade>> _granades;
    List<Template<Explosion>> particleSystems;
    List<Template<DangerZone>> dangerZones;
};

}  // namespace tolvane
