#include "engine/physics/bullet/GroundContacts.h"

#include "engine/physics/bullet/Solid.h"

namespace tolvane::engine {
namespace {

/// A point this near the ground keeps its contact, so that what lies still does not rattle.
constexpr float kContactSkin = 0.04f;

/// The corners of a volume's box that differ from each other: eight of a box, two of a capsule, one of a
/// ball.
bool IsDistinctCorner(const Volume& volume, int corner) {
    const auto bit = [](float half, int value) { return half > 0.0f ? 0 : value; };
    const Vec3 half = volume.halfSize;
    return (corner & (bit(half.x, 1) | bit(half.y, 2) | bit(half.z, 4))) == 0;
}

class GroundContacts final : public btCollisionAlgorithm {
public:
    GroundContacts(const btCollisionAlgorithmConstructionInfo& info, const Solid& moving, const Solid& ground)
        : btCollisionAlgorithm(info),
          moving(moving),
          ground(ground),
          manifold(m_dispatcher->getNewManifold(&moving, &ground)) {}

    ~GroundContacts() override { m_dispatcher->releaseManifold(manifold); }

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo& step, btManifoldResult*) override {
        std::array<float, Volume::kCornerCount> lastImpulses{};
        for (int index = 0; index < manifold->getNumContacts(); ++index) {
            const btManifoldPoint& point = manifold->getContactPoint(index);
            lastImpulses[point.m_index0] = point.m_appliedImpulse;
        }
        manifold->clearManifold();

        const Volume volume = moving.GetVolume();
        for (int corner = 0; corner < Volume::kCornerCount; ++corner) {
            if (IsDistinctCorner(volume, corner)) {
                AddContact(volume, corner, lastImpulses[corner], step.m_timeStep);
            }
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold); }

private:
    /// A corner that will reach the ground within the step gets its contact now, and so stops on the surface.
    void AddContact(const Volume& volume, int corner, float lastImpulse, float step) {
        const Vec3 center = volume.Corner(corner);
        const std::optional<SurfaceHit> below = ground.GetTerrain()->Below(center);
        if (!below) {
            return;
        }
        const float gap = below->distance - volume.radius;
        const Vec3 velocity = FromBullet(moving.getVelocityInLocalPoint(ToBullet(center - volume.center)));
        if (gap > kContactSkin + std::max(0.0f, -Dot(velocity, below->normal)) * step) {
            return;
        }
        const btVector3 onVolume = ToBullet(center - below->normal * volume.radius);
        const btVector3 onGround = ToBullet(below->point);
        btManifoldPoint point(moving.getWorldTransform().invXform(onVolume), onGround,
                              ToBullet(below->normal), gap);
        point.m_positionWorldOnA = onVolume;
        point.m_positionWorldOnB = onGround;
        point.m_combinedFriction = btManifoldResult::calculateCombinedFriction(&moving, &ground);
        point.m_appliedImpulse = lastImpulse;
        point.m_index0 = corner;
        manifold->addManifoldPoint(point, true);
    }

    const Solid& moving;
    const Solid& ground;
    btPersistentManifold* manifold;
};

struct Factory final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* first,
                                                   const btCollisionObjectWrapper* second) override {
        const Solid* moving = &Solid::Of(first->getCollisionObject());
        const Solid* ground = &Solid::Of(second->getCollisionObject());
        if (moving->GetTerrain()) {
            std::swap(moving, ground);
        }
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(GroundContacts));
        return new (memory) GroundContacts(info, *moving, *ground);
    }
};

}  // namespace

void RegisterGroundContacts(btCollisionDispatcher& dispatcher) {
    static Factory factory;
    for (const int shape : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(shape, EMPTY_SHAPE_PROXYTYPE, &factory);
        dispatcher.registerCollisionCreateFunc(EMPTY_SHAPE_PROXYTYPE, shape, &factory);
    }
}

}  // namespace tolvane::engine
