#pragma once

#include <span>

#include "engine/models/Mesh.h"

/// The few white shapes that every model is made of.
namespace tolvane::engine::shapes {

/// Centred. Its edges are cut by `bevel` and shaded as if round: 44 triangles, or 12 with no bevel.
/// `taper` scales the top's width and depth.
Mesh Box(Vec3 size, float bevel, Vec2 taper = {1.0f, 1.0f});

/// A profile of (radius, height) points turned about the y axis, from the bottom up. Gentle bends in the
/// profile are shaded round and sharp ones crisp; a radius of 0 closes an end. `jag` pulls every other side
/// in by that fraction, for pines and stars.
Mesh Lathe(std::span<const Vec2> profile, int sides, float jag = 0.0f);

/// A centred ball of 8, 20, 80 or 320 triangles for a detail of 0 to 3, pushed in and out by up to `noise` of
/// its radius.
Mesh Ball(Vec3 size, int detail, float noise = 0.0f, int seed = 0);

/// An outline in the xy plane, which may be concave, drawn out along z to `depth` and centred on z = 0.
Mesh Prism(std::span<const Vec2> outline, float depth);

}  // namespace tolvane::engine::shapes
