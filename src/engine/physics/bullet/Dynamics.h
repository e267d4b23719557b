#pragma once

#include <vector>

#include "engine/physics/bullet/Solid.h"

namespace tolvane::engine {

/// Bullet's world, set up for this game. Nothing here calls game code, so nothing changes under a step.
class Dynamics final : private btOverlapFilterCallback {
public:
    /// Two solids that touched when the last step began.
    struct Touch {
        const Solid* first;
        const Solid* second;
        Vec3 point;
        Vec3 normal;  ///< Points from the second to the first.
    };

    /// Decides whether a pair with at least one moving solid in it collides.
    using Filter = bool (*)(const Solid&, const Solid&);

    explicit Dynamics(Filter collides);

    void Add(Solid& solid);
    /// Its joints must have been removed.
    void Remove(Solid& solid);
    void Add(btTypedConstraint& joint);
    void Remove(btTypedConstraint& joint);
    /// Call after moving a solid by hand.
    void Moved(Solid& solid);
    /// Asks the filter again about every pair that the solid is in.
    void Refilter(Solid& solid);

    void Step(float seconds);
    /// The results of these three last until the next call of the same function.
    const std::vector<Touch>& Touches();
    const std::vector<const Solid*>& Near(const Bounds& area);
    const std::vector<const Solid*>& Along(const Ray& ray, float radius, float distance);

private:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
    void FitSolverTo(float step);

    Filter collides;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    float lastStep = 0.0f;
    std::vector<Touch> touches;
    std::vector<const Solid*> near;
    std::vector<const Solid*> along;
};

}  // namespace tolvane::engine
