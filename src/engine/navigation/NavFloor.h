#pragma once

#include "engine/physics/Volume.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// An unseen rectangle to walk on, for a floor that is not in its place when the level is baked, such as the
/// deck of a raised bridge. An obstacle bars it until it is.
class NavFloor final : public Component {
public:
    void Describe(Fields& fields) override;
    Volume WorldVolume() const;

private:
    Vec3 center;
    Vec2 size;  ///< Along x and z.
};

}  // namespace tolvane::engine
