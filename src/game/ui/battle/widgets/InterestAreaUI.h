#pragma once

#include "engine/models/Camera.h"
#include "engine/widgets/images/Image.h"
#include "game/core/battle/InterestArea.h"

namespace tolvane {

/// A marker at the edge of the screen, for something of interest that is near but out of sight.
class InterestAreaUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void Load(Ref<InterestArea> interest);
    /// Shows it toward its target, or hides it.
    void Place(const Camera& camera, Vec3 playerPosition);

    Ref<InterestArea> area;

private:
    /// Where the target is projected to, in pixels; none when it needs no marker.
    std::optional<Vec3> OffScreenPoint(const Camera& camera, Vec3 playerPosition) const;

    Ref<Image> iconImg;
    Ref<Widget> rt;          ///< All of it stays on the screen.
    Ref<Transform> arrowTr;  ///< Points up at rest.
    Ref<Transform> targetTr;
};

}  // namespace tolvane
