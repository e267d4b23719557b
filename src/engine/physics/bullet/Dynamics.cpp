#include "engine/physics/bullet/Dynamics.h"

#include "engine/flow/Clock.h"
#include "engine/physics/bullet/GroundContacts.h"

namespace tolvane::engine {
namespace {

/// Enough for a heavy battle; beyond it Bullet allocates.
constexpr int kPooledPairs = 512;
/// Solids touch when a step at this speed would close the gap, so a touch leaves no more of an approach than
/// this.
constexpr float kTouchingSpeed = 1.0f;
/// How long a body must be still before it sleeps.
constexpr float kStillSeconds = 0.4f;
/// The share of an overlap or a joint's error that one step of the usual length mends.
constexpr float kErrorReduction = 0.2f;
constexpr float kWarmStart = 0.85f;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return sizes;
}

template <class Callback>
struct Collector final : Callback {
    explicit Collector(std::vector<const Solid*>& found) : found(found) { found.clear(); }

    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(&Solid::Of(proxy));
        return true;
    }

    std::vector<const Solid*>& found;
};

}  // namespace

Dynamics::Dynamics(Filter collides) : collides(collides), configuration(PoolSizes()) {
    touches.reserve(kPooledPairs);
    RegisterGroundContacts(dispatcher);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    world.setGravity(ToBullet(kGravity));
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = kStillSeconds;
}

void Dynamics::Add(Solid& solid) {
    world.addRigidBody(&solid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void Dynamics::Remove(Solid& solid) {
    world.removeRigidBody(&solid);
}

void Dynamics::Add(btTypedConstraint& joint) {
    world.addConstraint(&joint);
}

void Dynamics::Remove(btTypedConstraint& joint) {
    world.removeConstraint(&joint);
}

void Dynamics::Moved(Solid& solid) {
    world.updateSingleAabb(&solid);
}

void Dynamics::Refilter(Solid& solid) {
    world.refreshBroadphaseProxy(&solid);
}

void Dynamics::Step(float seconds) {
    FitSolverTo(seconds);
    world.stepSimulation(seconds, 0);
}

/// Slow motion shortens the step twentyfold. Left alone, the solver would mend the same errors and reuse the
/// same impulses in a twentieth of the time, and ragdolls would fly apart.
void Dynamics::FitSolverTo(float step) {
    btContactSolverInfo& settings = world.getSolverInfo();
    settings.m_erp = kErrorReduction * std::min(1.0f, step / Clock::kDefaultFixedStep);
    settings.m_erp2 = settings.m_erp;
    settings.m_warmstartingFactor = step < lastStep ? kWarmStart * step / lastStep : kWarmStart;
    lastStep = step;
}

const std::vector<Dynamics::Touch>& Dynamics::Touches() {
    touches.clear();
    for (int pair = 0; pair < dispatcher.getNumManifolds(); ++pair) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(pair);
        for (int index = 0; index < manifold.getNumContacts(); ++index) {
            const btManifoldPoint& point = manifold.getContactPoint(index);
            if (point.getDistance() <= kTouchingSpeed * lastStep) {
                touches.push_back({&Solid::Of(manifold.getBody0()), &Solid::Of(manifold.getBody1()),
                                   FromBullet(point.m_positionWorldOnB), FromBullet(point.m_normalWorldOnB)});
                break;
            }
        }
    }
    return touches;
}

const std::vector<const Solid*>& Dynamics::Near(const Bounds& area) {
    Collector<btBroadphaseAabbCallback> collector(near);
    broadphase.aabbTest(ToBullet(area.min), ToBullet(area.max), collector);
    return near;
}

const std::vector<const Solid*>& Dynamics::Along(const Ray& ray, float radius, float distance) {
    Collector<btBroadphaseRayCallback> collector(along);
    const btVector3 direction = ToBullet(ray.direction);
    for (int axis = 0; axis < 3; ++axis) {
        collector.m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
        collector.m_signs[axis] = direction[axis] < 0 ? 1 : 0;
    }
    collector.m_lambda_max = distance;
    broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.At(distance)), collector, ToBullet(kOne * -radius),
                       ToBullet(kOne * radius));
    return along;
}

bool Dynamics::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    const Solid& a = Solid::Of(first);
    const Solid& b = Solid::Of(second);
    return !(a.isStaticObject() && b.isStaticObject()) && collides(a, b);
}

}  // namespace tolvane::engine
