/*
 * Keeps used objects for the next request, with one pool per kind or, for grenades, effects and
 * warnings, one per id. OnCreate builds the pools from the originals that content names. Taking an
 * object resets it, and releasing it switches it off. An id is also the place in its list, so an
 * object has to go back under the id it was taken with.
 */
#include "game/core/battle/Pool.h"

#include "game/core/battle/Explosion.h"
#include "game/core/battle/Money.h"
#include "game/core/player/Granade.h"
#include "game/world/enemies/Shell.h"
#include "game/world/zones/DangerZone.h"
#include "game/world/zones/Drop.h"

namespace tolvane {
namespace {

const RegisterComponents<Pool> registered;

template <class T>
void Discard(T& object) {
    // Chosen at compile time: Money brings its own DeleteObj, while a type without one, such as
    // Explosion, has its entity destroyed.
    if constexpr (requires { object.DeleteObj(); }) {
        object.DeleteObj();
    } else {
        object.entity->Destroy();
    }
}

template <class T>
ObjectPool<T> PoolOf(Template<T> original) {
    // The original is captured by value because the pool outlives this call.
    return {{.make = [original] { return original.Spawn(); },
             .onGet = [](T& object) { object.Reset(); },
             .onRelease = [](T& object) { object.entity->SetActive(false); },
             .onDiscard = &Discard<T>},
            Pool::kMostIdle};
}

template <class T>
List<ObjectPool<T>> PoolsOf(const List<Template<T>>& originals) {
    List<ObjectPool<T>> pools;
    std::ranges::transform(originals, std::back_inserter(pools), &PoolOf<T>);
    return pools;
}

/// An object that was destroyed along with what it hung on is skipped.
template <class T>
void GiveBack(ObjectPool<T>& pool, Ref<T> object) {
    if (object) {
        pool.Release(object);
    }
}

template <class T>
bool IdsAreIndexes(const List<Template<T>>& originals, int T::*id) {
    int index = 0;
    return std::ranges::all_of(originals, [&](const Template<T>& original) {
        // The count goes up with each entry, so ids 0, 1, 3 fail at the third, where 2 is due. An
        // empty entry fails too.
        return original && original.operator->()->*id == index++;
    });
}

}  // namespace

void Pool::Describe(Fields& fields) {
    fields.Required("_shell", _shell);
    fields.Required("_itCollect", _itCollect);
    fields.Required("_money", _money);
    fields.Required("_granades", _granades);
    fields.Required("particleSystems", particleSystems);
    fields.Required("dangerZones", dangerZones);
    fields.Check(IdsAreIndexes(dangerZones, &DangerZone::zoneID), "each warning is listed at its zoneID");
    fields.Check(IdsAreIndexes(_granades, &Granade::grandeID), "each grenade is listed at its grandeID");
    fields.Check(IdsAreIndexes(particleSystems, &Explosion::fxID), "each effect is listed at its fxID");
}

Ref<Granade> Pool::InstantiateGranade(int num) {
    return _grPool[num].Get();
}

void Pool::Release(Ref<Granade> granade) {
    // Tested before anything else, since the grenade itself tells which pool it belongs to.
    if (granade) {
        _grPool[granade->grandeID].Release(granade);
    }
}

Ref<Shell> Pool::InstantiateShell() {
    return _poolShell->Get();
}

void Pool::ReleaseShell(Ref<Shell> shell) {
    GiveBack(*_poolShell, shell);
}

Ref<Money> Pool::InstantiateMoney() {
    return _moneyCollect->Get();
}

void Pool::ReleaseMoney(Ref<Money> mo) {
    GiveBack(*_moneyCollect, mo);
}

Ref<Drop> Pool::InstantiateItem() {
    return _itemCollect->Get();
}

void Pool::ReleaseItem(Ref<Drop> collect) {
    GiveBack(*_itemCollect, collect);
}

Ref<Explosion> Pool::InstantiateFx(int num) {
    // The number must be a place in particleSystems, which the check in Describe ties to the
    // effect's fxID.
    return _fxPools[num].Get();
}

Ref<Explosion> Pool::InstantiateFx(int num, Vec3 position) {
    const Ref<Explosion> fx = InstantiateFx(num);
    fx->transform->SetPosition(position);
    return fx;
}

void Pool::ReleaseFX(Ref<Explosion> fx, int id) {
    GiveBack(_fxPools[id], fx);
}

Ref<DangerZone> Pool::InstantiateDZone(int num) {
    return _fxDZones[num].Get();
}

void Pool::ReleaseZone(Ref<DangerZone> dz, int id) {
    GiveBack(_fxDZones[id], dz);
}

void Pool::OnCreate() {
    instance = this;
    _grPool = PoolsOf(_granades);
    // The single pools are filled only here, so nothing may be taken or given back earlier.
    _poolShell = PoolOf(_shell);
    _itemCollect = PoolOf(_itCollect);
    _moneyCollect = PoolOf(_money);
    _fxPools = PoolsOf(particleSystems);
    _fxDZones = PoolsOf(dangerZones);
}

}  // namespace tolvane
