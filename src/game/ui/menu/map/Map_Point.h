#pragma once

#include "engine/effects/LineRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/data/Map.h"

namespace tolvane {

/// One battle's ring on the campaign map.
class Map_Point final : public Component {
public:
    enum class Stage { Closed, Finished, Active };

    void Describe(Fields& fields) override;

    /// Shows how far the player has come.
    void Load();
    void SelectPoint();
    void DeselectPoint();

    Asset<Map> mapData;
    Stage currentStage = Stage::Closed;

private:
    void ShowStage();
    void TweenRing(float width);

    Ref<SphereCollider> sphereCol;
    Ref<LineRenderer> lR;
    Color closedColor;
    Color activeColor;
    Color finishedColor;
    List<Ref<Entity>> stageLooks;  ///< By stage: what stands in the ring.
    Tween tw;
};

}  // namespace tolvane
