#pragma once

#include "engine/physics/Contacts.h"
#include "engine/physics/Volume.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

class Body;
class Solid;
struct HeightGrid;

/// A shape that follows its transform, scale included. It is solid: bodies hit it, casts and overlaps find
/// it. Or it is a trigger, which none of those see, and which tells its entity's TriggerListeners who is
/// inside.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Describe(Fields& fields) override;

    bool IsTrigger() const { return isTrigger; }
    /// In the entity's own space.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Set(center, value); }

    // These answer from the transform as it is now, whether the collider is running or not.
    virtual Volume WorldVolume() const = 0;
    Bounds WorldBounds() const { return WorldVolume().WorldBounds(); }
    /// `point` itself when it is inside.
    virtual Vec3 ClosestPoint(Vec3 point) const { return WorldVolume().ClosestPoint(point); }
    /// Null unless this is the ground.
    virtual const HeightGrid* Heights() const { return nullptr; }

protected:
    /// A volume of this size in the world, around the centre.
    Volume Place(Vec3 halfSize, float radius) const;

    template <class T>
    void Set(T& field, T value) {
        field = value;
        Invalidate();
    }

private:
    friend class Body;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override { Invalidate(); }
    void OnMoved() override;

    /// Has Sync called before the next step or query.
    void Invalidate();
    void Sync();
    void DropSolid();

    Vec3 center;
    bool isTrigger = false;

    std::unique_ptr<Solid> solid;
    Body* body = nullptr;  ///< The one that has taken this collider as its shape.
    bool invalid = false;
};

}  // namespace tolvane::engine
