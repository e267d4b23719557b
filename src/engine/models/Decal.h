#pragma once

#include "engine/models/Batch.h"
#include "engine/models/HeightGrid.h"

namespace tolvane::engine {

/// A picture laid from above on the ground and on floors, following their every slope and step.
struct Decal {
    Vec3 center;
    float yaw = 0.0f;       ///< Degrees. At 0 the top of the picture points along +z.
    Vec2 size{1.0f, 1.0f};  ///< Across and along.
    float reach = 4.0f;     ///< How far above and below the centre a surface can be.
    Material material{.glow = 1.0f, .blend = Blend::alpha};
};

/// Cuts the triangles that lie under a decal to its edges and adds them to a batch.
class DecalCutter {
public:
    DecalCutter(const Decal& decal, int layer, Batch& batch);

    void LayOn(const HeightGrid& surface);
    /// On the sides that face up. A floor that rises no higher than a little above the ground at `ground`,
    /// such as a pattern of thin layers inlaid in it, takes the decal once, level on its top, and in the
    /// ground's place: then this is true.
    bool LayOn(const Mesh& floor, const Affine& placement, float ground);
    /// As one level quad.
    void LayFlat(float height);

private:
    bool IsLevel(const HeightGrid& surface, HeightGrid::Corner first, HeightGrid::Corner last) const;
    void Cut(Vec3 a, Vec3 b, Vec3 c);

    const Decal& decal;
    int layer;
    Batch& batch;
    Affine toWorld;  ///< From a cube of side 1 about the origin.
    Affine toCube;
    Bounds bounds;
};

}  // namespace tolvane::engine
