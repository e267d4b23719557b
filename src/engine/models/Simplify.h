#pragma once

#include "engine/models/Mesh.h"

namespace tolvane::engine {

/// Whether the borders between colours bind a simpler shape, as they do one that is seen, but not one that
/// only casts a shadow.
enum class ColorBorders { kept, free };

/// `shape` with its edges collapsed, the cheapest first, for as long as the surface moves less than about
/// `tolerance` from the faces it had. The edges of open sides, and borders between colours unless they are
/// `free`, stay where they are, no face turns over, and the normals are made again from the faces left:
/// round across a gentle bend that was round before, crisp across a sharp one.
Mesh Simplified(const Mesh& shape, float tolerance, ColorBorders colorBorders = ColorBorders::kept);

}  // namespace tolvane::engine
